import java.io.IOException;
import java.util.List;

// One kind of request. The server reads the envelope (magic, version, kind,
// fingerprint), checks the peer and the setting, and hands the remaining
// fields to the handler registered for the kind; the handler never sees the
// socket. A new kind is a new class and one line in CompileServer.HANDLERS.
interface RequestHandler {
  // Why these fields cannot be served (sent with the refusal), or null.
  String refusal(List<byte[]> fields);

  // Serves an accepted request: its output goes to `answer` as frames; the
  // result is the exit status the server sends last. `cancel` turns true when
  // the client has gone; the handler should stop soon after and must then
  // send nothing more that matters.
  int serve(List<byte[]> fields, Answer answer, Cancellation cancel) throws IOException;
}
