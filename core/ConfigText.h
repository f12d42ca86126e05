// Rules for cutting the printer's configuration reply into values. Reply bytes are in the ANSI
// code page and are handled one byte per character; they are never converted here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Removes bytes 0 to 32 from both ends; bytes from 0x80 on are characters of the code page.
std::string TrimBlanksAndControls(std::string_view text);

// Cuts one piece out of `source` around the first occurrence of `key` (CR LF is appended to the
// source first; searches stop at the first zero byte):
//   mode 0: the trimmed text between the key and the next CR LF, if that CR LF lies fully
//           inside the 100 characters after the key; otherwise empty;
//   mode 1: the trimmed first p - back characters, p being the key's 1-based position;
//   mode 2: the trimmed text of at most 2000 characters after the key.
// Empty for an empty key or source, a key not found, or any other mode. Trimming removes
// bytes 0 to 32 from both ends.
std::string ExtractConfigValue(const std::string &key, const std::string &source, int mode,
                               int back);

// Splits a delimited text: items end at the separator or at a blank or control character; a run
// of those next to a separator belongs to the separator; an item starting with a double quote
// runs to the closing one, with "" standing for one quote. A separator that is the text's very
// last character adds an empty last item. An empty text has no items.
std::vector<std::string> SplitDelimited(const std::string &text, char separator);

// At most five characters from the third on; empty for items of two characters or fewer.
std::string CharactersThreeToSeven(const std::string &item);
