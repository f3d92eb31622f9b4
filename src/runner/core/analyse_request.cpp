/*
 * Turns a check into request bytes and the server's byte stream back into marks. The options come
 * from a compile's own arguments, so both use the same encoding and locale. The reader keeps no
 * state: it is given all bytes received so far and parses them from the start each time, reporting
 * complete, malformed, or neither while more must come.
 */
#include "runner/core/analyse_request.h"

#include "runner/core/compile_server_protocol.h"

namespace tovaro {
namespace {

// The frame header: kind byte, then the payload's length.
constexpr size_t kFrameHeader = 5;
// A mark's payload before its message: kind, line, start, end.
constexpr size_t kMarkHeader = 13;
// An answer longer than this is not a well-formed answer to a check.
constexpr size_t kMaxAnswerBytes = 8u << 20;

}  // namespace

AnalyseRequest analyseRequestFor(const std::vector<std::string>& javacArguments, const std::string& folder,
                                 const std::string& javaFxFolder) {
  AnalyseRequest request;
  for (size_t i = 0; i < javacArguments.size(); ++i) {
    const std::string& a = javacArguments[i];
    // The offsets are the prefix lengths: "-J-Duser.language=zh" cut at 18 leaves "zh". Arguments
    // matching no branch are left out of the request.
    if (a.starts_with("-J-Duser.language="))
      request.language = a.substr(18);
    else if (a.starts_with("-J-Duser.country="))
      request.country = a.substr(17);
    else if (a == "-encoding" && i + 1 < javacArguments.size())
      request.options.insert(request.options.end(), {a, javacArguments[++i]});
  }
  // The document's folder is its project: other classes there are found.
  if (!folder.empty())
    request.options.insert(request.options.end(), {"-sourcepath", folder, "-classpath", folder});
  if (!javaFxFolder.empty())
    request.options.insert(request.options.end(),
                           {"--module-path", javaFxFolder, "--add-modules", "javafx.controls,javafx.fxml"});
  return request;
}

std::optional<std::string> encodeAnalyseRequest(const AnalyseRequest& request) {
  size_t others = 0;
  for (const auto& [name, text] : request.otherSources) others += text.size();
  // Sizes exactly at a limit still pass. Only the texts of the other sources count towards their
  // total, not their names.
  if (request.text.size() > kAnalyseMaxText || request.otherSources.size() > kAnalyseMaxOtherSources ||
      others > kAnalyseMaxOtherSourcesTotal)
    return std::nullopt;
  // The option count goes before the options, so a reader can tell where they end and the name and
  // text pairs begin.
  std::vector<std::string> fields = {request.language, request.country, request.fileName, request.text,
                                     std::to_string(request.options.size())};
  fields.insert(fields.end(), request.options.begin(), request.options.end());
  for (const auto& [name, text] : request.otherSources) {
    fields.push_back(name);
    fields.push_back(text);
  }
  return compile_server::encodeRequest(compile_server::kKindAnalyse, request.fingerprint, fields);
}

AnalyseAnswerRead readAnalyseAnswer(std::string_view bytes) {
  AnalyseAnswerRead read;
  if (bytes.size() > kMaxAnswerBytes) {
    read.malformed = true;
    return read;
  }
  // Neither flag set tells the caller to keep collecting.
  if (bytes.empty()) return read;
  if (bytes[0] != compile_server::kAnswerAccepted) {
    // Not this server's setting, or refused: no marks, and nothing to wait for.
    read.complete = true;
    return read;
  }
  std::string all(bytes);
  size_t at = 1;
  while (true) {
    // The subtraction cannot wrap, because the position moves on only past a payload that is
    // wholly there. A mark with a 3-byte message has length 16 and takes 21 bytes, so after the
    // first byte the next frame starts at 22.
    if (all.size() - at < kFrameHeader) return read;  // the rest is still coming
    char kind = all[at];
    size_t length = compile_server::readUint32(all, at + 1);
    // Checked before waiting for the payload, so an absurd length ends the reading at once.
    if (length > kMaxAnswerBytes) break;
    if (all.size() - at - kFrameHeader < length) return read;
    std::string payload = all.substr(at + kFrameHeader, length);
    at += kFrameHeader + length;
    if (kind == compile_server::kFrameExit) {
      read.complete = true;
      read.answer.served = true;
      return read;
    }
    if (kind == compile_server::kFrameAlive) continue;
    if (kind != compile_server::kFrameMark || length < kMarkHeader) break;
    CheckMark mark;
    mark.error = payload[0] == 'E';
    mark.line = static_cast<int>(compile_server::readUint32(payload, 1));
    mark.start = static_cast<int>(compile_server::readUint32(payload, 5));
    mark.end = static_cast<int>(compile_server::readUint32(payload, 9));
    mark.message = payload.substr(kMarkHeader);
    // A number too big for int has turned negative in the casts and is rejected here too.
    if ((payload[0] != 'E' && payload[0] != 'W') || mark.line < 0 || mark.start < 0 || mark.end < mark.start)
      break;
    // Marks past the limit are still checked but dropped, and reading goes on to the exit frame.
    if (read.answer.marks.size() < kAnalyseMaxMarks) read.answer.marks.push_back(std::move(mark));
  }
  // Marks read before the bad frame stay in the answer, but served is still false.
  read.malformed = true;
  return read;
}

}  // namespace tovaro
