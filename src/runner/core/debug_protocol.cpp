/*
 * Turns the debugger helper's lines into messages and builds the commands sent to it. Each line is
 * split into decoded fields, and the first field names its kind. Short reports become a message at
 * once, while a pause or a list of variables opens a block that collects further lines until "end"
 * completes it. The reader therefore has to see the lines in order, and one reader holds at most
 * one open block.
 */
#include "runner/core/debug_protocol.h"

#include <charconv>

#include "common/core/source_file.h"
#include "translate/translate_file.h"

namespace tovaro {
namespace {

int number(const std::string& text) {
  // Stays 0 when the text does not begin with a number or the number does not fit an int; "12x"
  // gives 12.
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::optional<DebugVariable> variable(const std::vector<std::string>& f) {
  if (f.size() < 6) return std::nullopt;
  // The id is kept only when the flag in the third field is "1"; otherwise it becomes 0, which
  // marks a value that cannot be expanded.
  return DebugVariable{f[2] == "1" ? number(f[1]) : 0, f[3], f[4], f[5]};
}

}  // namespace

std::vector<std::string> debugFields(std::string_view line) {
  // Starts with one empty field, so even an empty line has the f[0] that addLine reads unchecked.
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      char e = line[++i];
      // A character with no special meaning stands for itself, which is also how a doubled
      // backslash becomes one. A lone backslash at the end of the line is kept.
      fields.back() += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::optional<DebugMessage> DebugMessageReader::addLine(std::string_view line) {
  std::vector<std::string> f = debugFields(line);
  const std::string& kind = f[0];
  using Kind = DebugMessage::Kind;
  // While a block is open, lines of other kinds are dropped, even those that would be a message by
  // themselves outside it.
  if (block_) {
    if (kind == "frame" && f.size() >= 4) {
      block_->frames.push_back({f[1], number(f[2]), f[3]});
    } else if (kind == "var") {
      if (auto v = variable(f)) block_->variables.push_back(*v);
    } else if (kind == "more" && f.size() >= 2) {
      block_->more = number(f[1]);
    } else if (kind == "end") {
      std::optional<DebugMessage> done = std::move(block_);
      // Moving from an optional leaves it holding a value, so without this reset the next line
      // would still be taken as part of the block.
      block_.reset();
      return done;
    }
    return std::nullopt;
  }
  DebugMessage m;
  if (kind == "pause") {
    m.kind = Kind::Pause;
  } else if ((kind == "vars" || kind == "children") && f.size() >= 2) {
    m.kind = kind == "vars" ? Kind::Variables : Kind::Children;
    m.number = number(f[1]);
  } else if (kind == "listening" && f.size() >= 2) {
    m.kind = Kind::Listening;
    m.number = number(f[1]);
    return m;
  } else if (kind == "nocode" && f.size() >= 3) {
    m.kind = Kind::NoCode;
    m.number = number(f[1]);
    m.text = f[2];
    return m;
  } else if (kind == "placed" && f.size() >= 4) {
    m.kind = Kind::Placed;
    m.number = number(f[1]);
    m.stopLine = number(f[2]);
    m.text = f[3];
    return m;
  } else if (kind == "nojdi" || kind == "ended") {
    m.kind = kind == "nojdi" ? Kind::NoJdi : Kind::Ended;
    return m;
  } else if (kind == "error") {
    m.kind = Kind::Error;
    m.text = f.size() >= 2 ? f[1] : "";
    return m;
  } else {
    return std::nullopt;
  }
  // Only pause, vars and children get here; the other known kinds have returned already.
  block_ = std::move(m);
  return std::nullopt;
}

std::string debugSourceName(std::string_view fileName) {
  if (isDialectFile(fileName)) return classNameFromFileName(fileName) + ".java";
  return std::string(fileName);
}

std::string breakpointCommand(bool set, int line, const std::string& source) {
  return (set ? "break " : "clear ") + std::to_string(line) + " " + source;
}

std::string frameCommand(int frame) { return "frame " + std::to_string(frame); }

std::string expandCommand(int id, int start) {
  return "expand " + std::to_string(id) + " " + std::to_string(start);
}

std::string debugAgentOption(int port) {
  // With server=n the program connects out to the helper, which must already be listening;
  // suspend=y holds the program at its start until the debugger lets it run.
  return "-agentlib:jdwp=transport=dt_socket,server=n,suspend=y,address=127.0.0.1:" + std::to_string(port);
}

}  // namespace tovaro
