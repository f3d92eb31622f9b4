import com.sun.tools.javac.file.JavacFileManager;
import com.sun.tools.javac.main.Main;
import com.sun.tools.javac.util.Context;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.io.OutputStreamWriter;
import java.io.PrintWriter;
import java.nio.charset.Charset;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.Set;
import javax.tools.FileObject;
import javax.tools.ForwardingJavaFileObject;
import javax.tools.JavaFileManager;
import javax.tools.JavaFileObject;

// Requests of kind 'C': compile with javac's own command-line front end, in
// this JVM. Fields: language, country ("" for the default locale), then
// javac's arguments, each in the bytes of the client's command line.
//
// The compiler writes no file: each class file it produces is kept in memory
// and sent to the client, which writes it where javac would have. A client
// that has gone (a stopped run) therefore leaves nothing behind, however late
// the compile ends.
final class CompileHandler implements RequestHandler {
  // Arguments arrive as the bytes of the client's command line; the javac
  // launcher decodes its own the same way, and file names the same way back.
  private final Charset nativeCharset = Charset.forName(System.getProperty("sun.jnu.encoding"));
  private final Locale startLocale = Locale.getDefault();

  @Override
  public String refusal(List<byte[]> fields) {
    return fields.size() < 2 ? "a compile request names a language and a country first" : null;
  }

  @Override
  public int serve(List<byte[]> fields, Answer answer, Cancellation cancel) throws IOException {
    String language = new String(fields.get(0), nativeCharset);
    String country = new String(fields.get(1), nativeCharset);
    String[] arguments = new String[fields.size() - 2];
    for (int i = 0; i < arguments.length; i++) arguments[i] = new String(fields.get(i + 2), nativeCharset);
    // The javac launcher's writers: the default charset, flushed by line.
    Charset charset = Charset.defaultCharset();
    PrintWriter out = new PrintWriter(new OutputStreamWriter(answer.stream(Protocol.FRAME_OUT), charset), true);
    PrintWriter err = new PrintWriter(new OutputStreamWriter(answer.stream(Protocol.FRAME_ERR), charset), true);
    List<ClassFile> classes = new ArrayList<>();
    int status = compile(language, country, arguments, out, err, cancel, classes);
    if (cancel.cancelled()) return status;
    for (ClassFile c : classes) answer.sendFile(c.path.toString().getBytes(nativeCharset), c.bytes.toByteArray());
    return status;
  }

  // Runs javac as its launcher would, with the locale its -J options give it;
  // the class files land in `classes`.
  int compile(String language, String country, String[] arguments, PrintWriter out, PrintWriter err,
      Cancellation cancel, List<ClassFile> classes) throws IOException {
    try {
      Locale.setDefault(language.isEmpty() ? startLocale : new Locale(language, country));
      Context context = new Context();
      context.put(JavaFileManager.class,
          (Context.Factory<JavaFileManager>) c -> new CapturingFileManager(c, cancel, classes));
      int status = new Main("javac", out, err).compile(arguments, context).exitCode;
      context.get(JavaFileManager.class).close();
      out.flush();
      err.flush();
      return status;
    } finally {
      Locale.setDefault(startLocale);
    }
  }

  // A class file javac produced: where javac would have written it, and its bytes.
  static final class ClassFile {
    final Path path;
    final ByteArrayOutputStream bytes = new ByteArrayOutputStream();

    ClassFile(Path path) {
      this.path = path;
    }
  }

  // Thrown into javac from the file manager once the client has gone; javac
  // ends the compile with it.
  private static final class Abandoned extends RuntimeException {
    private static final long serialVersionUID = 1L;

    Abandoned() {
      super("the client has gone", null, false, false);
    }
  }

  // javac's own file manager (so every option means what it means to javac),
  // except that class files go to memory, and every lookup ends the compile
  // once it has been abandoned.
  private static final class CapturingFileManager extends JavacFileManager {
    private final Cancellation cancel;
    private final List<ClassFile> classes;

    CapturingFileManager(Context context, Cancellation cancel, List<ClassFile> classes) {
      super(context, true, null);
      this.cancel = cancel;
      this.classes = classes;
    }

    private void checkCancelled() {
      if (cancel.cancelled()) throw new Abandoned();
    }

    @Override
    public Iterable<JavaFileObject> list(Location location, String packageName, Set<JavaFileObject.Kind> kinds,
        boolean recurse) throws IOException {
      checkCancelled();
      return super.list(location, packageName, kinds, recurse);
    }

    @Override
    public JavaFileObject getJavaFileForInput(Location location, String className, JavaFileObject.Kind kind)
        throws IOException {
      checkCancelled();
      return super.getJavaFileForInput(location, className, kind);
    }

    @Override
    public JavaFileObject getJavaFileForOutput(Location location, String className, JavaFileObject.Kind kind,
        FileObject sibling) throws IOException {
      checkCancelled();
      JavaFileObject file = super.getJavaFileForOutput(location, className, kind, sibling);
      if (kind != JavaFileObject.Kind.CLASS) return file;  // sources and headers are not ours to hold
      ClassFile captured = new ClassFile(Path.of(file.toUri()));
      return new ForwardingJavaFileObject<JavaFileObject>(file) {
        @Override
        public OutputStream openOutputStream() {
          synchronized (classes) {
            classes.removeIf(c -> c.path.equals(captured.path));
            classes.add(captured);
          }
          captured.bytes.reset();
          return captured.bytes;
        }

        @Override
        public boolean delete() {
          synchronized (classes) {
            return classes.remove(captured);
          }
        }
      };
    }
  }
}
