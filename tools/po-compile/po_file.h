// Reads a translator's .po file into its header fields and its translated strings, and checks each translation
// keeps the placeholders and colour tags of its English text.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace po {

struct Entry {
  std::string msgid;
  std::string msgstr;
  bool fuzzy = false;
  int line = 0;  // where its msgid starts, for messages
};

struct File {
  std::map<std::string, std::string> header;  // "Language" -> "de", from the entry with the empty msgid
  std::vector<Entry> entries;                 // every other entry, in file order
};

// Fills `out`, or returns a message naming the line that could not be read (empty on success). Plural forms and
// contexts are not used by the game and are refused, so a translator's tool cannot add one unnoticed.
std::string Parse(std::string_view text, File& out);

// The `{0}`-style placeholders and the colour tags ("<#RRGGBBAA>", "</color>", "<size=…>") of a text, in order.
std::vector<std::string> Markup(std::string_view text);

// Empty when the translation keeps the English text's markup; else what differs.
std::string CheckMarkup(const Entry& entry);

}  // namespace po
