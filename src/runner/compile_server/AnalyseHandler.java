import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;

// The analyse request: one source text checked as a compile would check it,
// with nothing written (SourceAnalyser does the work). Its fields, after the
// fingerprint, all UTF-8:
//   language, country, file name ("Hello.java"), text,
//   the number of option fields (decimal), the options (name, value pairs),
//   then any number of (file name, text) pairs: other texts of the folder.
// Each mark found in the text is one FRAME_MARK; the exit status is 0.
final class AnalyseHandler implements RequestHandler {
  // The bounds of what one request may bring.
  static final int MAX_TEXT_BYTES = 4 << 20;
  static final int MAX_OTHER_SOURCES = 64;
  static final int MAX_OPTIONS = 16;

  private final SourceAnalyser analyser = new SourceAnalyser();

  SourceAnalyser analyser() {
    return analyser;
  }

  // The request's fields read; null when they are not a well-formed request.
  record Request(Locale locale, String fileName, String text, List<String> options, Map<String, String> others) {}

  static Request read(List<byte[]> fields) {
    if (fields.size() < 5) return null;
    List<String> texts = new ArrayList<>();
    for (byte[] field : fields) texts.add(new String(field, StandardCharsets.UTF_8));
    int optionCount;
    try {
      optionCount = Integer.parseInt(texts.get(4));
    } catch (NumberFormatException e) {
      return null;
    }
    int othersFrom = 5 + optionCount;
    if (optionCount < 0 || optionCount > MAX_OPTIONS || othersFrom > texts.size()) return null;
    if ((texts.size() - othersFrom) % 2 != 0 || (texts.size() - othersFrom) / 2 > MAX_OTHER_SOURCES) return null;
    List<String> options = SourceAnalyser.checkedOptions(texts.subList(5, othersFrom));
    if (options == null || !isSourceName(texts.get(2)) || fields.get(3).length > MAX_TEXT_BYTES) return null;
    Map<String, String> others = new LinkedHashMap<>();
    for (int i = othersFrom; i < texts.size(); i += 2) {
      if (!isSourceName(texts.get(i)) || fields.get(i + 1).length > MAX_TEXT_BYTES) return null;
      others.put(texts.get(i), texts.get(i + 1));
    }
    String language = texts.get(0);
    Locale locale = language.isEmpty() ? Locale.getDefault() : new Locale(language, texts.get(1));
    return new Request(locale, texts.get(2), texts.get(3), List.copyOf(options), others);
  }

  // A plain file name of a Java source, never a path.
  private static boolean isSourceName(String name) {
    return name.endsWith(".java") && name.length() > 5 && !name.contains("/") && !name.contains("\0");
  }

  @Override
  public String refusal(List<byte[]> fields) {
    return read(fields) == null ? "malformed analyse request" : null;
  }

  @Override
  public int serve(List<byte[]> fields, Answer answer, Cancellation cancel) throws IOException {
    Request request = read(fields);
    List<SourceAnalyser.Mark> marks;
    try {
      marks = analyser.analyse(request.options(), request.locale(), request.fileName(), request.text(),
                               request.others(), cancel::cancelled);
    } catch (SourceAnalyser.Cancelled e) {
      return 0;  // the client has gone; nothing more is sent
    }
    for (SourceAnalyser.Mark mark : marks) {
      if (cancel.cancelled()) break;
      byte[] message = mark.message().getBytes(StandardCharsets.UTF_8);
      ByteBuffer frame = ByteBuffer.allocate(13 + message.length);
      frame.put((byte) mark.kind()).putInt(mark.line()).putInt(mark.startByte()).putInt(mark.endByte()).put(message);
      answer.send(Protocol.FRAME_MARK, frame.array());
    }
    return 0;
  }
}
