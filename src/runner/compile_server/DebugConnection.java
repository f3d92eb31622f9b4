import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.OutputStream;
import java.io.PrintStream;
import java.nio.ByteBuffer;
import java.nio.channels.SocketChannel;
import java.nio.charset.StandardCharsets;
import java.util.List;

// A debug request: after the accepted byte its connection carries one debug
// session (the debugger's line protocol, ../debug_helper/DebugSession.java)
// both ways, served on a thread of its own so that compiles and checks go on
// while a program is debugged. The session ends when the program has ended
// (the server hangs up after "ended") or when the client hangs up.
final class DebugConnection {
  private DebugConnection() {}

  // Why a debug request cannot be served, or null.
  static String refusal(List<byte[]> fields) {
    if (!fields.isEmpty()) return "malformed debug request: it has no fields";
    if (!DebugSession.available()) return "this JDK has no debugging interface (jdk.jdi)";
    return null;
  }

  // Loads the debugging interface, off the serving thread, so that a first
  // debug run does not wait for it.
  static void warmUpInBackground() {
    if (!DebugSession.available()) return;
    Thread warm = new Thread(DebugSession::warmUp, "debugger warm-up");
    warm.setDaemon(true);
    warm.start();
  }

  // Serves the session on `client` and closes it at the end; `done` runs then.
  static void start(SocketChannel client, Runnable done) {
    Thread session = new Thread(() -> {
      try (client) {
        PrintStream out = new PrintStream(output(client), true, StandardCharsets.UTF_8);
        BufferedReader in = new BufferedReader(new InputStreamReader(input(client), StandardCharsets.UTF_8));
        new DebugSession(out, () -> closeQuietly(client)).run(in);
      } catch (Exception e) {
        // a client that went away ends only its own session
      } finally {
        done.run();
      }
    }, "debug session");
    session.setDaemon(true);
    session.start();
  }

  private static void closeQuietly(SocketChannel client) {
    try {
      client.close();
    } catch (IOException ignored) {
      // closing is all that is left to do
    }
  }

  // Streams straight on the channel: the JDK's own stream adapters share one
  // lock between reading and writing, and the session reads commands on one
  // thread while it reports pauses from another.
  private static InputStream input(SocketChannel client) {
    return new InputStream() {
      @Override
      public int read() throws IOException {
        byte[] one = new byte[1];
        return read(one, 0, 1) < 0 ? -1 : one[0] & 0xff;
      }

      @Override
      public int read(byte[] bytes, int offset, int length) throws IOException {
        return length == 0 ? 0 : client.read(ByteBuffer.wrap(bytes, offset, length));
      }
    };
  }

  private static OutputStream output(SocketChannel client) {
    return new OutputStream() {
      @Override
      public void write(int b) throws IOException {
        write(new byte[] {(byte) b}, 0, 1);
      }

      @Override
      public void write(byte[] bytes, int offset, int length) throws IOException {
        ByteBuffer buffer = ByteBuffer.wrap(bytes, offset, length);
        while (buffer.hasRemaining()) client.write(buffer);
      }
    };
  }
}
