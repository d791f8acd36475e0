// Label markup: any text parses, and the spans describe the plain text it gives.
#include <cstdint>
#include <string_view>

#include "engine/ui/rich_text.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  static tt::RichText out;  // reused, as a label reuses its own
  tt::ParseRichText(source, out);
  // Markup only ever removes bytes, except a coin icon for each short sprite tag.
  uint32_t last = 0;
  for (size_t i = 0; i < out.spans.size(); ++i) {
    const tt::RichSpan& s = out.spans[i];
    if (s.begin >= out.text.size()) tt::fuzz::Fail("a span starts past the text");
    if (i > 0 && s.begin <= last) tt::fuzz::Fail("spans out of order");
    last = s.begin;
  }
  return 0;
}
