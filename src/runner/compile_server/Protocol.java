// The compile server's side of the wire format (PROTOCOL.md beside this file
// describes it). The client's constants are in
// src/runner/core/compile_server_protocol.h; a unit test reads this file and
// checks that both sides agree.
final class Protocol {
  private Protocol() {}

  // Every request starts with these four bytes, the version and the kind.
  static final String MAGIC = "TQCS";
  static final int VERSION = 2;

  // Request kinds: each has its own handler (see CompileServer.HANDLERS).
  static final byte KIND_COMPILE = 'C';
  static final byte KIND_ANALYSE = 'K';
  static final byte KIND_DEBUG = 'D';  // a debug session over the connection (DebugConnection)

  // The largest request body (fingerprint and fields) the server reads.
  static final int MAX_REQUEST_BYTES = 16 << 20;

  // The one-byte answer to a request.
  static final byte ANSWER_ACCEPTED = 'A';
  static final byte ANSWER_NOT_MINE = 'N';
  static final byte ANSWER_REFUSED = 'R';

  // The frames that follow an accepted request.
  static final byte FRAME_OUT = 'O';
  static final byte FRAME_ERR = 'E';
  static final byte FRAME_ALIVE = 'H';
  static final byte FRAME_FILE = 'F';
  static final byte FRAME_EXIT = 'X';
  static final byte FRAME_MARK = 'M';  // a mark found by an analyse request

  // A sign of life at least this often while a request is served.
  static final int HEARTBEAT_MS = 1000;
}
