// Checks one source text the way a compile would, without building it: javac
// parses and attributes the text (held in memory, never written) with the
// run's options, and the errors and warnings it finds in that text come back
// as marks. Nothing is written anywhere: only analysis runs, annotation
// processors are off, and the options that could name an output are never
// passed on.
import java.io.IOException;
import java.net.URI;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;
import java.util.function.BooleanSupplier;
import javax.tools.Diagnostic;
import javax.tools.DiagnosticCollector;
import javax.tools.FileObject;
import javax.tools.ForwardingJavaFileManager;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileManager;
import javax.tools.JavaFileObject;
import javax.tools.SimpleJavaFileObject;
import javax.tools.StandardJavaFileManager;
import javax.tools.StandardLocation;
import javax.tools.ToolProvider;
import com.sun.source.util.JavacTask;
import com.sun.source.util.TaskEvent;
import com.sun.source.util.TaskListener;

final class SourceAnalyser {
  // Bounds of one answer: a text full of errors gives the first ones only.
  static final int MAX_MARKS = 200;
  static final int MAX_MESSAGE_CHARS = 2000;

  // The options a client may give, each with one value: they choose how the
  // text is read and what it sees, never where anything goes.
  static final Set<String> ALLOWED_OPTIONS =
      Set.of("-encoding", "-sourcepath", "-classpath", "--module-path", "--add-modules", "--release");

  // One mark: 'E' error or 'W' warning, on a 0-based line of the text, over
  // the UTF-8 bytes [startByte, endByte) of that line (equal when javac
  // names a point), with javac's message.
  record Mark(char kind, int line, int startByte, int endByte, String message) {}

  // The client has gone: the analysis stopped half-way.
  static final class Cancelled extends RuntimeException {
    private static final long serialVersionUID = 1L;

    Cancelled() {
      super(null, null, false, false);
    }
  }

  private final JavaCompiler compiler = ToolProvider.getSystemJavaCompiler();

  // The options as pairs (name, value); null when one is not allowed.
  static List<String> checkedOptions(List<String> options) {
    if (options.size() % 2 != 0) return null;
    for (int i = 0; i < options.size(); i += 2)
      if (!ALLOWED_OPTIONS.contains(options.get(i))) return null;
    return options;
  }

  // `fileName` is the name javac sees for the text ("Hello.java");
  // `otherSources` are further texts of the same folder by file name, seen
  // like files of the source path (a dialect project's other files, which
  // exist on disk only untranslated). Marks are for `text` only.
  // `cancelled` is asked between javac's steps; once it is true the
  // analysis ends with Cancelled.
  List<Mark> analyse(List<String> options, Locale locale, String fileName, String text,
                     Map<String, String> otherSources, BooleanSupplier cancelled) throws IOException {
    DiagnosticCollector<JavaFileObject> diagnostics = new DiagnosticCollector<>();
    MemorySource source = new MemorySource(fileName, text);
    List<String> arguments = new ArrayList<>(options);
    arguments.add("-proc:none");  // no processor may generate files
    arguments.add("-implicit:none");
    try (StandardJavaFileManager standard =
             compiler.getStandardFileManager(diagnostics, locale, StandardCharsets.UTF_8);
         OtherSources files = new OtherSources(standard, otherSources)) {
      JavacTask task = (JavacTask) compiler.getTask(null, files, diagnostics, arguments, null, List.of(source));
      task.setLocale(locale);
      task.addTaskListener(new TaskListener() {
        @Override
        public void started(TaskEvent event) {
          if (cancelled.getAsBoolean()) throw new Cancelled();
        }
      });
      task.analyze();
    } catch (RuntimeException e) {
      // javac hands a listener's exception on wrapped.
      if (cancelled.getAsBoolean()) throw new Cancelled();
      // An option javac refuses (a module path that does not exist, say):
      // nothing is marked rather than everything.
      if (e instanceof IllegalArgumentException || e instanceof IllegalStateException) return List.of();
      throw e;
    }
    LineTable lines = new LineTable(text);
    List<Mark> marks = new ArrayList<>();
    for (Diagnostic<? extends JavaFileObject> d : diagnostics.getDiagnostics()) {
      if (d.getSource() != source || marks.size() >= MAX_MARKS) continue;
      char kind = switch (d.getKind()) {
        case ERROR -> 'E';
        case WARNING, MANDATORY_WARNING -> 'W';
        default -> 0;
      };
      if (kind == 0 || d.getPosition() == Diagnostic.NOPOS) continue;
      String message = d.getMessage(locale);
      if (message.length() > MAX_MESSAGE_CHARS) message = message.substring(0, MAX_MESSAGE_CHARS);
      marks.add(lines.mark(kind, d.getPosition(), d.getStartPosition(), d.getEndPosition(), message));
    }
    return marks;
  }

  // The text's line starts, to turn javac's character offsets into a line
  // and UTF-8 byte columns (what the editor counts in).
  private static final class LineTable {
    private final String text;
    private final List<Integer> starts = new ArrayList<>();

    LineTable(String text) {
      this.text = text;
      starts.add(0);
      for (int i = 0; i < text.length(); i++) {
        char c = text.charAt(i);
        if (c == '\n' || (c == '\r' && (i + 1 == text.length() || text.charAt(i + 1) != '\n')))
          starts.add(i + 1);
      }
    }

    Mark mark(char kind, long position, long start, long end, String message) {
      int at = (int) Math.min(position, text.length());
      int line = lineOf(at);
      int lineStart = starts.get(line);
      int lineEnd = lineEnd(line);
      // The span on the line of the reported point.
      int from = start < 0 ? at : (int) Math.max(Math.min(start, at), lineStart);
      int to = end < 0 ? at : (int) Math.min(Math.max(end, from), lineEnd);
      from = Math.min(from, lineEnd);
      to = Math.max(to, from);
      return new Mark(kind, line, bytes(lineStart, from), bytes(lineStart, to), message);
    }

    private int lineOf(int offset) {
      int low = 0, high = starts.size() - 1;
      while (low < high) {
        int middle = (low + high + 1) / 2;
        if (starts.get(middle) <= offset) low = middle;
        else high = middle - 1;
      }
      return low;
    }

    private int lineEnd(int line) {
      int end = line + 1 < starts.size() ? starts.get(line + 1) : text.length();
      while (end > starts.get(line) && (text.charAt(end - 1) == '\n' || text.charAt(end - 1) == '\r')) end--;
      return end;
    }

    private int bytes(int from, int to) {
      return text.substring(from, to).getBytes(StandardCharsets.UTF_8).length;
    }
  }

  private static final class MemorySource extends SimpleJavaFileObject {
    private final String text;

    MemorySource(String fileName, String text) {
      super(URI.create("memory:///" + encodeName(fileName)), Kind.SOURCE);
      this.text = text;
    }

    @Override
    public CharSequence getCharContent(boolean ignoreEncodingErrors) {
      return text;
    }
  }

  // A file name as one URI path segment.
  private static String encodeName(String name) {
    StringBuilder encoded = new StringBuilder();
    for (byte b : name.getBytes(StandardCharsets.UTF_8)) {
      int c = b & 0xff;
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
          || c == '-')
        encoded.append((char) c);
      else
        encoded.append(String.format("%%%02X", c));
    }
    return encoded.toString();
  }

  // The standard files, plus texts in memory that stand in the source path's
  // unnamed package in place of any file there of the same class.
  private static final class OtherSources extends ForwardingJavaFileManager<StandardJavaFileManager> {
    private final Map<String, MemorySource> byClass = new HashMap<>();
    private final Map<MemorySource, String> classOf = new HashMap<>();

    OtherSources(StandardJavaFileManager standard, Map<String, String> sources) {
      super(standard);
      sources.forEach((name, text) -> {
        if (!name.endsWith(".java")) return;
        String className = name.substring(0, name.length() - 5);
        MemorySource source = new MemorySource(name, text);
        byClass.put(className, source);
        classOf.put(source, className);
      });
    }

    @Override
    public Iterable<JavaFileObject> list(Location location, String packageName, Set<JavaFileObject.Kind> kinds,
                                         boolean recurse) throws IOException {
      Iterable<JavaFileObject> listed = super.list(location, packageName, kinds, recurse);
      if (location != StandardLocation.SOURCE_PATH || !packageName.isEmpty()
          || !kinds.contains(JavaFileObject.Kind.SOURCE) || byClass.isEmpty())
        return listed;
      List<JavaFileObject> all = new ArrayList<>(byClass.values());
      for (JavaFileObject file : listed) {
        if (file.getKind() == JavaFileObject.Kind.SOURCE && byClass.containsKey(inferBinaryName(location, file)))
          continue;
        all.add(file);
      }
      return all;
    }

    @Override
    public String inferBinaryName(Location location, JavaFileObject file) {
      String className = file instanceof MemorySource ? classOf.get(file) : null;
      return className != null ? className : super.inferBinaryName(location, file);
    }

    @Override
    public boolean isSameFile(FileObject a, FileObject b) {
      if (a instanceof MemorySource || b instanceof MemorySource) return a == b;
      return super.isSameFile(a, b);
    }

    @Override
    public boolean hasLocation(JavaFileManager.Location location) {
      return location == StandardLocation.SOURCE_PATH && !byClass.isEmpty() || super.hasLocation(location);
    }
  }
}
