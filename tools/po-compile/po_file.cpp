// The .po reader: only the subset translators' tools write for a catalogue without plurals or contexts.
#include "po_file.h"

#include <algorithm>

namespace po {
namespace {

// Turns catalogue text into header fields and entries, and compares a translation's markup with
// that of its English text. Parse cuts the text into trimmed lines and gathers one entry at a
// time, with Unquote decoding each quoted piece onto the end of the string that is open. An entry
// is stored only when a later line or the end of the text closes it. CheckMarkup then takes a
// single entry and runs Markup over both its sides. Failures come back as message strings, and an
// empty one means success.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A quoted string with C escapes; false when it is not one.
bool Unquote(std::string_view quoted, std::string& out) {
  quoted = Trim(quoted);
  // The size test matters for a lone quote, which is both front and back and would otherwise pass
  // as a whole string.
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
  quoted = quoted.substr(1, quoted.size() - 2);
  for (size_t i = 0; i < quoted.size(); ++i) {
    char each = quoted[i];
    if (each == '"') return false;
    if (each != '\\') {
      out += each;
      continue;
    }
    // A backslash in last place had escaped the closing quote, as in "abc\", so the text has no
    // real end.
    if (++i == quoted.size()) return false;
    switch (quoted[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        return false;
    }
  }
  return true;
}

std::string Where(int line, std::string_view what) { return "line " + std::to_string(line) + ": " + std::string(what); }

}  // namespace

std::string Parse(std::string_view text, File& out) {
  out = {};
  Entry entry;
  bool fuzzyNext = false;
  std::string* continuing = nullptr;
  bool hasId = false;
  bool hasStr = false;
  // Closes the open entry and clears the state for the next. With nothing open it does nothing, so
  // it can run before the first msgid and at the end of an empty text.
  auto finish = [&]() -> std::string {
    if (!hasId && !hasStr) return {};
    if (!hasId || !hasStr) return Where(entry.line, "an entry needs both msgid and msgstr");
    // Only here is the msgid complete. A long one may begin as msgid "" and grow on the lines
    // below, so testing for the header any earlier would mistake it for one.
    if (entry.msgid.empty()) {
      size_t at = 0;
      while (at < entry.msgstr.size()) {
        size_t end = entry.msgstr.find('\n', at);
        if (end == std::string::npos) end = entry.msgstr.size();
        const std::string_view field(entry.msgstr.data() + at, end - at);
        // Splitting at the first colon leaves later colons in the value. A line without one is
        // dropped, and a repeated name keeps its last value.
        if (const size_t colon = field.find(':'); colon != std::string_view::npos) {
          out.header[std::string(Trim(field.substr(0, colon)))] = std::string(Trim(field.substr(colon + 1)));
        }
        at = end + 1;
      }
    } else {
      out.entries.push_back(entry);
    }
    entry = {};
    hasId = hasStr = false;
    continuing = nullptr;
    return {};
  };
  int number = 0;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(at, end - at));
    at = end + 1;
    ++number;
    // A blank line ends the string being continued but not the entry: its msgstr may still follow,
    // while a bare quoted line is now refused.
    if (line.empty()) {
      continuing = nullptr;
      if (end == text.size()) break;
      continue;
    }
    if (line.starts_with("#")) {
      // A comment after a msgstr closes that entry; one between msgid and msgstr leaves it open.
      if (hasStr) {
        if (std::string failed = finish(); !failed.empty()) return failed;
      }
      if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) fuzzyNext = true;
      continue;
    }
    // This must come before the msgid and msgstr tests, whose prefixes these keywords share.
    if (line.starts_with("msgctxt") || line.starts_with("msgid_plural") || line.starts_with("msgstr[")) {
      return Where(number, "plural forms and contexts are not used by the game");
    }
    if (line.starts_with("msgid")) {
      if (std::string failed = finish(); !failed.empty()) return failed;
      entry.line = number;
      // The flag was read from a comment above, before this entry began, so it waits in fuzzyNext
      // and is used up here.
      entry.fuzzy = fuzzyNext;
      fuzzyNext = false;
      hasId = true;
      if (!Unquote(line.substr(5), entry.msgid)) return Where(number, "expected a quoted text after msgid");
      continuing = &entry.msgid;
    } else if (line.starts_with("msgstr")) {
      if (!hasId || hasStr) return Where(number, "msgstr without its msgid");
      hasStr = true;
      if (!Unquote(line.substr(6), entry.msgstr)) return Where(number, "expected a quoted text after msgstr");
      continuing = &entry.msgstr;
    } else if (line.front() == '"' && continuing != nullptr) {
      if (!Unquote(line, *continuing)) return Where(number, "a broken quoted text");
    } else {
      return Where(number, "not a line of a .po file");
    }
    if (end == text.size()) break;
  }
  // No later msgid closes the last entry, so it is stored, or refused for lacking a msgstr, here.
  return finish();
}

std::vector<std::string> Markup(std::string_view text) {
  std::vector<std::string> found;
  for (size_t i = 0; i < text.size(); ++i) {
    const char open = text[i];
    if (open != '{' && open != '<') continue;
    const char close = open == '{' ? '}' : '>';
    const size_t end = text.find(close, i);
    if (end == std::string_view::npos) break;
    const std::string_view piece = text.substr(i, end - i + 1);
    const bool placeholder =
        open == '{' && piece.size() > 2 &&
        std::all_of(piece.begin() + 1, piece.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
    const bool tag = open == '<' && (piece.starts_with("<#") || piece.starts_with("</") || piece.starts_with("<size") ||
                                     piece.starts_with("<color") || piece.starts_with("<b>"));
    // A piece that is not markup moves the scan on by one character only, so "{x{0}" still yields
    // "{0}".
    if (placeholder || tag) {
      found.emplace_back(piece);
      i = end;
    }
  }
  return found;
}

std::string CheckMarkup(const Entry& entry) {
  if (entry.msgstr.empty()) return {};
  std::vector<std::string> englishTags;
  std::vector<std::string> englishSlots;
  // Slots and tags are parted because they follow different rules: "{0} of {1}" may become "{1} /
  // {0}", but a "{2}" would be refused.
  for (std::string& piece : Markup(entry.msgid)) (piece.front() == '{' ? englishSlots : englishTags).push_back(piece);
  std::vector<std::string> tags;
  bool slotsKnown = true;
  for (std::string& piece : Markup(entry.msgstr)) {
    if (piece.front() == '<') {
      tags.push_back(piece);
    } else if (std::find(englishSlots.begin(), englishSlots.end(), piece) == englishSlots.end()) {
      slotsKnown = false;
    }
  }
  // Colour tags must come in the same order so they still pair; a slot may move, or go where the language
  // needs no number (a currency word it writes out).
  if (tags == englishTags && slotsKnown) return {};
  std::string message = "the translation of \"" + entry.msgid + "\" must keep its markup:";
  for (const std::string& piece : Markup(entry.msgid)) message += " " + piece;
  return message;
}

}  // namespace po
