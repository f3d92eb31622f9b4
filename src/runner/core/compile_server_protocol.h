// The client's side of the compile server's wire format (described in
// src/runner/compile_server/PROTOCOL.md; the server's constants are in
// Protocol.java there, and a unit test checks that both sides agree).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovaro::compile_server {

// Every request starts with these four bytes, the version and the kind.
inline constexpr char kMagic[] = "TQCS";
inline constexpr int kVersion = 2;

// Request kinds.
inline constexpr char kKindCompile = 'C';
inline constexpr char kKindAnalyse = 'K';
inline constexpr char kKindDebug = 'D';  // a debug session over the connection

// The largest request body (fingerprint and fields) a server reads.
inline constexpr uint32_t kMaxRequestBytes = 16u << 20;

// The one-byte answer to a request.
inline constexpr char kAnswerAccepted = 'A';
inline constexpr char kAnswerNotMine = 'N';
inline constexpr char kAnswerRefused = 'R';

// The frames that follow an accepted request.
inline constexpr char kFrameOut = 'O';
inline constexpr char kFrameErr = 'E';
inline constexpr char kFrameAlive = 'H';
inline constexpr char kFrameFile = 'F';
inline constexpr char kFrameExit = 'X';
inline constexpr char kFrameMark = 'M';  // a mark found by an analyse request

// The server sends a sign of life at least this often while it serves.
inline constexpr int kHeartbeatMs = 1000;

// The bytes of a request of `kind` for the server of `fingerprint`, with the
// kind's fields; nullopt when its body is over kMaxRequestBytes.
std::optional<std::string> encodeRequest(char kind, const std::string& fingerprint,
                                         const std::vector<std::string>& fields);

// A big-endian 32-bit number at `at` of `bytes` (which holds four bytes there).
uint32_t readUint32(const std::string& bytes, size_t at);

}  // namespace tovaro::compile_server
