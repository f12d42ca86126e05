// How a reply is read back: chunk by chunk, as the library hands them over, until a chunk comes
// back empty or the chunks run out.
#pragma once

inline constexpr int kReplyChunkBytes = 2049;
inline constexpr int kMostReplyChunks = 16;
