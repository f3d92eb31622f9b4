import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.ByteBuffer;
import java.nio.channels.SocketChannel;
import java.nio.charset.StandardCharsets;

// The frames of one answer (byte kind, int length, bytes); the heartbeat and
// the handler write them from two threads.
final class Answer {
  private final SocketChannel channel;

  Answer(SocketChannel channel) {
    this.channel = channel;
  }

  synchronized void answer(byte kind) throws IOException {
    write(ByteBuffer.wrap(new byte[] {kind}));
  }

  // A refusal: the answer byte, then the reason as one length-prefixed text.
  synchronized void refuse(String reason) throws IOException {
    byte[] text = reason.getBytes(StandardCharsets.UTF_8);
    ByteBuffer buffer = ByteBuffer.allocate(5 + text.length);
    buffer.put(Protocol.ANSWER_REFUSED).putInt(text.length).put(text).flip();
    write(buffer);
  }

  synchronized void send(byte kind, byte[] data) throws IOException {
    ByteBuffer frame = ByteBuffer.allocate(5 + data.length);
    frame.put(kind).putInt(data.length).put(data).flip();
    write(frame);
  }

  // A file for the client to write: its path (the file system's bytes) as a
  // length-prefixed field, then its bytes.
  synchronized void sendFile(byte[] name, byte[] content) throws IOException {
    ByteBuffer payload = ByteBuffer.allocate(4 + name.length + content.length);
    payload.putInt(name.length).put(name).put(content);
    send(Protocol.FRAME_FILE, payload.array());
  }

  // An output stream whose every flush becomes one frame of `kind`.
  OutputStream stream(byte kind) {
    return new OutputStream() {
      private final ByteArrayOutputStream pending = new ByteArrayOutputStream();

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
        send(kind, pending.toByteArray());
        pending.reset();
      }
    };
  }

  private void write(ByteBuffer buffer) throws IOException {
    while (buffer.hasRemaining()) channel.write(buffer);
  }
}
