// The warm compiler: one JVM that keeps the JDK's compiler loaded and
// compiles on request, so a run does not pay for a fresh javac JVM each time.
//
// Started by the IDE (or by the client, tqc javac) as
//   java --add-exports ... CompileServer SOCKET LOCK IDLE_SECONDS WATCH_PID FINGERPRINT
// It holds LOCK for its whole life (a second server for the same socket
// exits at once), warms the compiler, then listens on the Unix domain
// socket SOCKET (mode 0600, in a folder only its user can enter). It exits
// after IDLE_SECONDS without a request, and as soon as process WATCH_PID
// (the IDE; 0 for none) has ended.
//
// The requests and answers are described in PROTOCOL.md beside this file.
// Requests are served one at a time; each kind has its handler in HANDLERS,
// except a debug request, whose session goes on on a thread of its own
// (DebugConnection).
import java.io.DataInputStream;
import java.io.IOException;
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
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.PosixFilePermissions;
import java.nio.file.attribute.UserPrincipal;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.stream.Stream;
import jdk.net.ExtendedSocketOptions;
import jdk.net.UnixDomainPrincipal;

public final class CompileServer {
  private static final Charset NATIVE = Charset.forName(System.getProperty("sun.jnu.encoding"));
  private static final CompileHandler COMPILE = new CompileHandler();
  // One handler per request kind.
  private static final AnalyseHandler ANALYSE = new AnalyseHandler();
  private static final Map<Byte, RequestHandler> HANDLERS =
      Map.of(Protocol.KIND_COMPILE, COMPILE, Protocol.KIND_ANALYSE, ANALYSE);

  private final Path socket;
  private final String fingerprint;
  private final long idleMillis;
  private final long watchPid;
  private UserPrincipal owner;  // the only user served: the socket's owner
  private volatile long lastActivity = System.currentTimeMillis();
  private volatile boolean busy;
  private final AtomicInteger debugSessions = new AtomicInteger();  // served on their own threads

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
    owner = Files.getOwner(socket);
    lastActivity = System.currentTimeMillis();
    busy = false;
    DebugConnection.warmUpInBackground();
    while (true) {
      SocketChannel client = null;
      boolean handedOver = false;
      try {
        client = listener.accept();
        busy = true;
        handedOver = serve(client);
      } catch (IOException | RuntimeException e) {
        // A client that went away or sent garbage ends only its own request.
      } finally {
        if (client != null && !handedOver) {
          try {
            client.close();
          } catch (IOException ignored) {
            // the next request is served all the same
          }
        }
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
        boolean idleTooLong = !busy && debugSessions.get() == 0 && System.currentTimeMillis() - lastActivity > idleMillis;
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

  // Compiles and analyses a small program a few times, with and without
  // errors and in Chinese, through the same handlers as a request, so the
  // compiler's code is loaded and compiled before the first one.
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
        String language = i % 2 == 0 ? "zh" : "";
        String country = i % 2 == 0 ? "CN" : "";
        for (Path file : List.of(goodFile, badFile))
          COMPILE.compile(language, country, new String[] {"-encoding", "UTF-8", file.toString()}, sink, sink,
              new Cancellation(), new ArrayList<>());
        // The checks made while typing take javac's analysis alone.
        for (Path file : List.of(goodFile, badFile))
          ANALYSE.analyser().analyse(List.of("-encoding", "UTF-8"), Locale.SIMPLIFIED_CHINESE,
              file.getFileName().toString(), Files.readString(file), Map.of(), () -> false);
      }
    } finally {
      try (Stream<Path> files = Files.walk(folder)) {
        files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
      }
    }
    System.gc();
  }

  // Serves one request; true when its connection was handed to a debug
  // session, which closes it itself.
  private boolean serve(SocketChannel client) throws IOException {
    Answer answer = new Answer(client);
    // The socket's modes keep others out; the peer's user is checked as well.
    UnixDomainPrincipal peer = client.getOption(ExtendedSocketOptions.SO_PEERCRED);
    if (peer == null || !peer.user().equals(owner)) {
      answer.refuse("this compile server serves only its own user");
      return false;
    }
    DataInputStream in = new DataInputStream(Channels.newInputStream(client));
    byte[] magic = new byte[Protocol.MAGIC.length()];
    in.readFully(magic);
    int version = in.readUnsignedByte();
    if (!Arrays.equals(magic, Protocol.MAGIC.getBytes(StandardCharsets.US_ASCII)) || version != Protocol.VERSION) {
      answer.refuse("this compile server speaks protocol " + Protocol.MAGIC + " version " + Protocol.VERSION);
      return false;
    }
    byte kind = in.readByte();
    long size = Integer.toUnsignedLong(in.readInt());
    if (size > Protocol.MAX_REQUEST_BYTES) {
      answer.refuse("request of " + size + " bytes refused: the bound is " + Protocol.MAX_REQUEST_BYTES);
      return false;
    }
    RequestHandler handler = HANDLERS.get(kind);
    if (handler == null && kind != Protocol.KIND_DEBUG) {
      answer.refuse("unknown request kind " + (char) kind);
      return false;
    }
    byte[] body = new byte[(int) size];
    in.readFully(body);
    List<byte[]> fields = fields(body);
    if (fields == null || fields.isEmpty()) {
      answer.refuse("malformed request: its fields do not fill its length");
      return false;
    }
    // Decoded as the command line that gave this server its own.
    if (!new String(fields.get(0), NATIVE).equals(fingerprint)) {
      answer.answer(Protocol.ANSWER_NOT_MINE);
      return false;
    }
    List<byte[]> rest = fields.subList(1, fields.size());
    if (kind == Protocol.KIND_DEBUG) return serveDebug(client, answer, rest);
    String refusal = handler.refusal(rest);
    if (refusal != null) {
      answer.refuse(refusal);
      return false;
    }
    answer.answer(Protocol.ANSWER_ACCEPTED);
    Cancellation cancel = new Cancellation();
    Thread heartbeat = startHeartbeat(answer, cancel);
    Thread hangUp = watchForHangUp(client, cancel);
    int status;
    try {
      status = handler.serve(rest, answer, cancel);
    } finally {
      heartbeat.interrupt();
    }
    if (!cancel.cancelled()) answer.send(Protocol.FRAME_EXIT, ByteBuffer.allocate(4).putInt(status).array());
    client.close();  // ends the hang-up watcher
    try {
      hangUp.join();
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
    // Give memory back while idle.
    System.gc();
    return false;
  }

  private boolean serveDebug(SocketChannel client, Answer answer, List<byte[]> fields) throws IOException {
    String refusal = DebugConnection.refusal(fields);
    if (refusal != null) {
      answer.refuse(refusal);
      return false;
    }
    answer.answer(Protocol.ANSWER_ACCEPTED);
    debugSessions.incrementAndGet();
    DebugConnection.start(client, () -> {
      lastActivity = System.currentTimeMillis();
      debugSessions.decrementAndGet();
    });
    return true;
  }

  // Length-prefixed fields filling `body` exactly, or null.
  private static List<byte[]> fields(byte[] body) {
    ByteBuffer buffer = ByteBuffer.wrap(body);
    List<byte[]> fields = new ArrayList<>();
    while (buffer.hasRemaining()) {
      if (buffer.remaining() < 4) return null;
      int length = buffer.getInt();
      if (length < 0 || length > buffer.remaining()) return null;
      byte[] field = new byte[length];
      buffer.get(field);
      fields.add(field);
    }
    return fields;
  }

  private static Thread startHeartbeat(Answer answer, Cancellation cancel) {
    Thread heartbeat = new Thread(() -> {
      try {
        while (true) {
          Thread.sleep(Protocol.HEARTBEAT_MS);
          answer.send(Protocol.FRAME_ALIVE, new byte[0]);
        }
      } catch (InterruptedException e) {
        // done
      } catch (IOException e) {
        cancel.cancel();  // the client has gone
      }
    }, "heartbeat");
    heartbeat.setDaemon(true);
    heartbeat.start();
    return heartbeat;
  }

  // The client sends nothing after its request: the end of its stream (or
  // anything else) means it has gone, and the request is abandoned.
  private static Thread watchForHangUp(SocketChannel client, Cancellation cancel) {
    Thread watcher = new Thread(() -> {
      try {
        client.read(ByteBuffer.allocate(1));
        cancel.cancel();
      } catch (IOException e) {
        // closed by the server after the answer, or broken: either way done
        if (client.isOpen()) cancel.cancel();
      }
    }, "hang-up");
    watcher.setDaemon(true);
    watcher.start();
    return watcher;
  }
}
