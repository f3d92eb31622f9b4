// The debugger's helper process: one debug session (DebugSession.java, which
// describes the line protocol) on standard input and output, used when the
// warm compile server cannot host the session itself.
//
// Started as   java -cp FOLDER DebugHelper
// It exits when the program under debug has ended or its input has.
import java.io.BufferedReader;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.InputStreamReader;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;

public final class DebugHelper {
  public static void main(String[] args) throws Exception {
    PrintStream out = new PrintStream(new FileOutputStream(FileDescriptor.out), true, StandardCharsets.UTF_8);
    // The JDK may come without its debugging interface; say so plainly.
    if (!DebugSession.available()) {
      out.println("nojdi");
      return;
    }
    BufferedReader in = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
    new DebugSession(out, () -> System.exit(0)).run(in);
    System.exit(0);
  }
}
