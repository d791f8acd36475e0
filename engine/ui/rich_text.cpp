/*
 * Turns marked-up label text into plain text and a list of colour spans in one left-to-right scan.
 * Each candidate tag goes to Parser::Apply, which either consumes it, updating the colour stack or
 * the output, or refuses it, and its '<' is then copied like any character. Spans hold byte
 * offsets into the output, not the source, and have no end: each lasts until the next begins.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <optional>

#include "engine/render/text_layout.h"

namespace tt {

namespace {

constexpr size_t kMaxColorDepth = 16;

std::string_view Unquote(std::string_view v) {
  // The length test keeps a lone quote from matching itself as both ends and making the size wrap
  // below zero.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

std::optional<Color> ParseColor(std::string_view v) {
  v = Unquote(v);
  if (!v.empty() && v.front() == '#') return Color::FromHex(v);
  return Color::FromName(v);
}

struct Parser {
  RichText& out;
  std::array<Color, kMaxColorDepth> stack{};
  size_t depth = 0;

  void Mark(const Color& c, bool base) {
    // Offsets thus stay strictly increasing: with two colours opened in a row before "x", only the
    // inner one leaves a span.
    const auto at = static_cast<uint32_t>(out.text.size());
    // A change at the same place as the last one replaces it.
    if (!out.spans.empty() && out.spans.back().begin == at) {
      out.spans.back() = RichSpan{at, c, base};
    } else {
      out.spans.push_back(RichSpan{at, c, base});
    }
  }

  // Applies the tag between '<' and '>'; false when it is not one we know.
  bool Apply(std::string_view tag) {
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") return true;
    if (tag == "/color") {
      if (depth == 0) return false;
      --depth;
      if (depth == 0) {
        // The white is a filler, since base selects the label's own colour.
        Mark(Color::White(), true);
      } else {
        Mark(stack[depth - 1], false);
      }
      return true;
    }
    if (tag.starts_with("color=")) {
      std::optional<Color> c = ParseColor(tag.substr(6));
      // Refusing a seventeenth open colour keeps the write below inside the 16 slots; the tag then
      // shows as text.
      if (!c || depth == kMaxColorDepth) return false;
      stack[depth++] = *c;
      Mark(*c, false);
      return true;
    }
    if (tag.starts_with("sprite=")) {
      if (Unquote(tag.substr(7)) != "0") return false;
      out.text.append(kInlineCoin);
      return true;
    }
    return false;
  }
};

}  // namespace

void ParseRichText(std::string_view source, RichText& out) {
  out.text.clear();
  out.spans.clear();
  Parser p{out};
  size_t i = 0;
  while (i < source.size()) {
    const char ch = source[i];
    if (ch == '<') {
      const size_t close = source.find('>', i + 1);
      const size_t nextOpen = source.find('<', i + 1);
      // Another '<' before the '>' means this one opens no tag: in "a < b <b>c" the first is kept
      // as text and <b> is still recognised.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
          p.Apply(source.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    }
    out.text.push_back(ch);
    ++i;
  }
  // Trailing spans that colour nothing are dropped.
  while (!out.spans.empty() && out.spans.back().begin >= out.text.size()) out.spans.pop_back();
}

}  // namespace tt
