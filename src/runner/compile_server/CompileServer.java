// The warm compiler: one JVM that keeps the JDK's compiler loaded and
// compiles on request, so a run does not pay for a fresh javac JVM each time.
//
// Started by the IDE (or by the client, tqc javac) as
//   java ... CompileServer SOCKET LOCK IDLE_SECONDS WATCH_PID FINGERPRINT
// It holds LOCK for its whole life (a second server for the same socket
// exits at once), warms the compiler, then listens on the Unix domain
// socket SOCKET (mode 0600, in a folder only its user can enter). It exits
// after IDLE_SECONDS without a request, and as soon as process WATCH_PID
// (the IDE; 0 for none) has ended.
//
// A request names the FINGERPRINT of the client's setting (JDK, locale,
// working folder, umask); the server answers only requests made in its own
// setting, so a compile here prints exactly what javac there would print.
//
// Request:  "TQC1", int n, n times (int length, bytes): fingerprint,
//           language, country ("" when not given), then javac's arguments.
// Answer:   'A' (taken) or 'N' (not mine), then frames (byte kind, int
//           length, bytes): 'O' standard output, 'E' standard error,
//           'H' still compiling, 'X' the exit status (an int), last.
import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.io.OutputStreamWriter;
import java.io.PrintWriter;
import java.io.Writer;
import java.net.StandardProtocolFamily;
import java.net.UnixDomainSocketAddress;
import java.nio.ByteBuffer;
import java.nio.channels.Channels;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.channels.ServerSocketChannel;
import java.nio.channels.SocketChannel;
import java.nio.charset.Charset;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.Locale;
import java.util.spi.ToolProvider;
import java.util.stream.Stream;

public final class CompileServer {
  private static final int HEARTBEAT_MS = 1000;
  private static final int MAX_FIELD = 1 << 20;

  private final Path socket;
  private final String fingerprint;
  private final long idleMillis;
  private final long watchPid;
  private final ToolProvider javac = ToolProvider.findFirst("javac").orElseThrow();
  // Arguments arrive as the bytes of the client's command line; the javac
  // launcher decodes its own the same way.
  private final Charset argumentCharset = Charset.forName(System.getProperty("sun.jnu.encoding"));
  private final Locale startLocale = Locale.getDefault();
  private volatile long lastActivity = System.currentTimeMillis();
  private volatile boolean busy;

  private CompileServer(Path socket, String fingerprint, long idleMillis, long watchPid) {
    this.socket = socket;
    this.fingerprint = fingerprint;
    this.idleMillis = idleMillis;
    this.watchPid = watchPid;
  }

  public static void main(String[] args) throws Exception {
    if (args.length != 5) {
      System.err.println("usage: CompileServer SOCKET LOCK IDLE_SECONDS WATCH_PID FINGERPRINT");
      System.exit(2);
    }
    FileChannel lockFile = FileChannel.open(Path.of(args[1]), StandardOpenOption.CREATE, StandardOpenOption.WRITE);
    FileLock lock = lockFile.tryLock();
    if (lock == null) System.exit(0);  // another server serves this socket
    CompileServer server =
        new CompileServer(Path.of(args[0]), args[4], Long.parseLong(args[2]) * 1000, Long.parseLong(args[3]));
    server.run();
  }

  private void run() throws IOException {
    // A direct javac is started by its launcher, which sets this; with it the
    // default class path is ".", as there, and not this server's own.
    System.setProperty("application.home", System.getProperty("java.home"));
    busy = true;  // warming up is not idling
    Runtime.getRuntime().addShutdownHook(new Thread(this::removeSocket));  // on SIGTERM
    startWatchdog();
    warmUp();
    Files.deleteIfExists(socket);  // a stale socket of a server that died
    ServerSocketChannel listener = ServerSocketChannel.open(StandardProtocolFamily.UNIX);
    listener.bind(UnixDomainSocketAddress.of(socket));
    Files.setPosixFilePermissions(socket, PosixFilePermissions.fromString("rw-------"));
    lastActivity = System.currentTimeMillis();
    busy = false;
    while (true) {
      try (SocketChannel client = listener.accept()) {
        busy = true;
        serve(client);
      } catch (IOException | RuntimeException e) {
        // A client that went away or sent garbage ends only its own request.
      } finally {
        busy = false;
        lastActivity = System.currentTimeMillis();
      }
    }
  }

  private void startWatchdog() {
    Thread watchdog = new Thread(() -> {
      while (true) {
        try {
          Thread.sleep(250);
        } catch (InterruptedException e) {
          return;
        }
        boolean idleTooLong = !busy && System.currentTimeMillis() - lastActivity > idleMillis;
        boolean ideGone = watchPid > 0 && !ProcessHandle.of(watchPid).map(ProcessHandle::isAlive).orElse(false);
        if (idleTooLong || ideGone) {
          removeSocket();
          Runtime.getRuntime().halt(0);
        }
      }
    }, "watchdog");
    watchdog.setDaemon(true);
    watchdog.start();
  }

  // Only this server (it holds the lock) can have made the socket.
  private void removeSocket() {
    try {
      Files.deleteIfExists(socket);
    } catch (IOException ignored) {
      // nothing more to do on the way out
    }
  }

  // Compiles a small program a few times, with and without errors and in
  // Chinese, so the compiler's code is loaded and compiled before the first
  // request.
  private void warmUp() throws IOException {
    Path folder = Files.createTempDirectory("tovaro-warm");
    try {
      StringBuilder good = new StringBuilder("import java.util.*;\npublic class Warm {\n");
      for (int i = 0; i < 40; i++) {
        good.append("  static int f").append(i).append("(List<Integer> xs) {\n")
            .append("    int s = 0; for (int x : xs) s += x * ").append(i).append(";\n")
            .append("    Runnable r = () -> System.out.println(\"第\" + s);\n")
            .append("    return s > 0 ? s : xs.stream().mapToInt(Integer::intValue).sum();\n  }\n");
      }
      good.append("  public static void main(String[] a) { System.out.println(f0(List.of(1, 2))); }\n}\n");
      Path goodFile = folder.resolve("Warm.java");
      Files.writeString(goodFile, good.toString());
      Path badFile = folder.resolve("Bad.java");
      Files.writeString(badFile, "public class Bad { void f() { int x = \"s\"; undefined(); } }\n");
      PrintWriter sink = new PrintWriter(Writer.nullWriter());
      for (int i = 0; i < 4; i++) {
        Locale.setDefault(i % 2 == 0 ? Locale.SIMPLIFIED_CHINESE : startLocale);
        javac.run(sink, sink, "-encoding", "UTF-8", "-d", folder.toString(), goodFile.toString());
        javac.run(sink, sink, "-encoding", "UTF-8", "-d", folder.toString(), badFile.toString());
      }
    } finally {
      Locale.setDefault(startLocale);
      try (Stream<Path> files = Files.walk(folder)) {
        files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
      }
    }
    System.gc();
  }

  private void serve(SocketChannel client) throws IOException {
    DataInputStream in = new DataInputStream(Channels.newInputStream(client));
    byte[] magic = new byte[4];
    in.readFully(magic);
    if (!new String(magic, argumentCharset).equals("TQC1")) return;
    int count = in.readInt();
    if (count < 3 || count > 100000) return;
    List<String> fields = new ArrayList<>();
    for (int i = 0; i < count; i++) {
      int length = in.readInt();
      if (length < 0 || length > MAX_FIELD) return;
      byte[] bytes = new byte[length];
      in.readFully(bytes);
      fields.add(new String(bytes, argumentCharset));
    }
    Frames frames = new Frames(client);
    if (!fields.get(0).equals(fingerprint)) {
      frames.answer('N');
      return;
    }
    frames.answer('A');
    String language = fields.get(1);
    String country = fields.get(2);
    String[] arguments = fields.subList(3, fields.size()).toArray(new String[0]);
    Thread heartbeat = new Thread(() -> {
      try {
        while (true) {
          Thread.sleep(HEARTBEAT_MS);
          frames.send('H', new byte[0]);
        }
      } catch (InterruptedException | IOException e) {
        // done, or the client has gone
      }
    }, "heartbeat");
    heartbeat.setDaemon(true);
    heartbeat.start();
    int status;
    try {
      // As -J-Duser.language=.. -J-Duser.country=.. set it for a direct javac.
      Locale.setDefault(language.isEmpty() ? startLocale : new Locale(language, country));
      // The javac launcher's writers: the default charset, flushed by line.
      Charset charset = Charset.defaultCharset();
      PrintWriter out = new PrintWriter(new OutputStreamWriter(new FrameStream(frames, 'O'), charset), true);
      PrintWriter err = new PrintWriter(new OutputStreamWriter(new FrameStream(frames, 'E'), charset), true);
      status = javac.run(out, err, arguments);
      out.flush();
      err.flush();
    } finally {
      heartbeat.interrupt();
      Locale.setDefault(startLocale);
    }
    frames.send('X', ByteBuffer.allocate(4).putInt(status).array());
    // Give memory back while idle.
    System.gc();
  }

  // The frames of one answer; the heartbeat and the compile write them.
  private static final class Frames {
    private final SocketChannel channel;

    Frames(SocketChannel channel) {
      this.channel = channel;
    }

    synchronized void answer(char kind) throws IOException {
      write(ByteBuffer.wrap(new byte[] {(byte) kind}));
    }

    synchronized void send(char kind, byte[] data) throws IOException {
      ByteBuffer frame = ByteBuffer.allocate(5 + data.length);
      frame.put((byte) kind).putInt(data.length).put(data).flip();
      write(frame);
    }

    private void write(ByteBuffer buffer) throws IOException {
      while (buffer.hasRemaining()) channel.write(buffer);
    }
  }

  // An output stream whose every flush becomes one frame.
  private static final class FrameStream extends OutputStream {
    private final Frames frames;
    private final char kind;
    private final ByteArrayOutputStream pending = new ByteArrayOutputStream();

    FrameStream(Frames frames, char kind) {
      this.frames = frames;
      this.kind = kind;
    }

    @Override
    public void write(int b) {
      pending.write(b);
    }

    @Override
    public void write(byte[] b, int off, int len) {
      pending.write(b, off, len);
    }

    @Override
    public void flush() throws IOException {
      if (pending.size() == 0) return;
      frames.send(kind, pending.toByteArray());
      pending.reset();
    }
  }
}
