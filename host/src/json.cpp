#include "host/json.h"

#include "host/log.h"

#include <fmt/format.h>

#include <cctype>
#include <utility>
#include <vector>

namespace host::json {

namespace {

// nlohmann's message for a token it could not read ends in "; last read: '<token>'", perhaps
// followed by what it expected; the token may be megabytes long. The same message with the token
// quoted and cut.
std::string WithTokenQuoted(const std::string& what, const std::string& lastToken) {
  static constexpr std::string_view kLastRead = "; last read: '";
  const std::size_t at = what.find(kLastRead);
  if (at == std::string::npos) return what.size() <= 512 ? what : Log::Quote(what, 512);
  const std::size_t token = at + kLastRead.size();
  const std::size_t after = token + lastToken.size();
  if (what.compare(token, lastToken.size(), lastToken) != 0 || after >= what.size() || what[after] != '\'')
    return what.substr(0, at) + "; last read: " + Log::Quote(std::string_view(what).substr(token), 64);
  return what.substr(0, at) + "; last read: " + Log::Quote(lastToken) + what.substr(after + 1);
}

// Builds the tree from the parser's events, as nlohmann's own builder does, while it keeps the
// nesting within a bound and knows where in the tree each event falls, for messages. Every
// event costs constant time, so the parse stays linear in the text.
class BoundedBuilder {
 public:
  BoundedBuilder(int maxDepth, std::string_view rootPath) : m_maxDepth(maxDepth), m_rootPath(rootPath) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool v) { return Put(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(Json(v)); }
  bool string(Json::string_t& v) { return Put(Json(std::move(v))); }
  bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool key(Json::string_t& k) {
    Frame& top = m_frames.back();
    top.key = std::move(k);
    top.hasKey = true;
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string& lastToken, const Json::exception& e) {
    m_errorPosition = position;
    // 406: a number beyond double range ("1e400"); say which member holds it.
    if (e.id == 406)
      m_error = At(fmt::format("{} does not fit a number", Log::Shown(lastToken)));
    else
      m_error = At(WithTokenQuoted(e.what(), lastToken));
    return false;
  }

  // For a text cut short before a NUL byte: when the parse failed there, the NUL is the fault.
  void BlameNul(std::size_t nul, std::string_view text) {
    if (m_errorPosition <= nul) return;
    m_error = At(NulMessage(nul, text));
  }

  // nlohmann's reader takes a NUL byte for the end of the text; this names it as the fault.
  static std::string NulMessage(std::size_t nul, std::string_view text, std::string_view expected = {}) {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < nul; ++i)
      if (text[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    return fmt::format("[json.exception.parse_error.101] parse error at line {}, column {}: syntax error while "
                       "parsing value - unexpected NUL byte{}",
                       line, nul - lineStart + 1, expected);
  }

  Json& Result() { return m_result; }
  const std::string& Error() const { return m_error; }

 private:
  struct Frame {
    Json* node = nullptr;
    std::string segment;  // ".key" or "[i]" of this container in its parent; empty at the root
    std::size_t count = 0;  // elements placed so far (arrays)
    std::string key;        // the member being read (objects)
    bool hasKey = false;
  };

  // The segment of the value now being read inside the innermost container.
  std::string PendingSegment() const {
    if (m_frames.empty()) return {};
    const Frame& top = m_frames.back();
    if (top.node->is_array()) return fmt::format("[{}]", top.count);
    if (!top.hasKey) return {};
    std::string segment(1, '.');
    segment += Log::Shown(top.key);
    return segment;
  }

  // "path: what" for the value now being read; the path shows at most kShownSegments steps.
  std::string At(std::string_view what) const {
    static constexpr std::size_t kShownSegments = 16;
    std::string path(m_rootPath);
    std::size_t shown = 0;
    auto add = [&](const std::string& segment) {
      if (segment.empty()) return;
      if (shown++ == kShownSegments) path += "...";
      if (shown > kShownSegments) return;
      if (segment[0] == '.' && path.empty())
        path += segment.substr(1);
      else
        path += segment;
    };
    for (const Frame& f : m_frames) add(f.segment);
    add(PendingSegment());
    if (path.empty()) return std::string(what);
    return fmt::format("{}: {}", path, what);
  }

  // Places a value in the innermost container (or as the result) and returns where it went.
  Json* Place(Json&& v) {
    if (m_frames.empty()) {
      m_result = std::move(v);
      return &m_result;
    }
    Frame& top = m_frames.back();
    if (top.node->is_array()) {
      top.node->push_back(std::move(v));
      ++top.count;
      return &top.node->back();
    }
    Json& slot = (*top.node)[top.key];
    slot = std::move(v);
    top.hasKey = false;
    return &slot;
  }

  bool Put(Json&& v) {
    if (!Count()) return false;
    Place(std::move(v));
    return true;
  }

  // One more value; false (with the error) past the most a text may hold.
  bool Count() {
    if (++m_values <= kMaxValues) return true;
    m_error = At(fmt::format("more than {} values in one text", kMaxValues));
    return false;
  }

  bool Open(Json&& container) {
    if (!Count()) return false;
    if (static_cast<int>(m_frames.size()) >= m_maxDepth) {
      m_error = At(fmt::format("nesting deeper than {} levels", m_maxDepth));
      return false;
    }
    std::string segment = PendingSegment();
    Json* node = Place(std::move(container));
    Frame frame;
    frame.node = node;
    frame.segment = std::move(segment);
    m_frames.push_back(std::move(frame));
    return true;
  }

  bool Close() {
    m_frames.pop_back();
    return true;
  }

  int m_maxDepth;
  std::size_t m_values = 0;
  std::string_view m_rootPath;
  std::vector<Frame> m_frames;
  Json m_result;
  std::string m_error;
  std::size_t m_errorPosition = 0;
};

}  // namespace

std::optional<Json> Parse(std::string_view text, std::string* error, int maxDepth, std::string_view rootPath) {
  // A NUL byte is not JSON, but nlohmann's reader stops at one as at the end of the text, which
  // would take "{...}<NUL>anything" as the document alone. The reader is given the text up to the
  // NUL, and the NUL is refused as any other trailing content (or named as the fault where the
  // document broke off at it).
  const std::size_t nul = text.find('\0');
  const std::string_view body = nul == std::string_view::npos ? text : text.substr(0, nul);
  BoundedBuilder builder(maxDepth, rootPath);
  try {
    if (Json::sax_parse(body.begin(), body.end(), &builder)) {
      if (nul == std::string_view::npos) return std::move(builder.Result());
      if (error) {
        *error = BoundedBuilder::NulMessage(nul, text, "; expected end of input");
        if (!rootPath.empty()) *error = fmt::format("{}: {}", rootPath, *error);
      }
      return std::nullopt;
    }
    if (nul != std::string_view::npos) builder.BlameNul(nul, text);
    if (error) *error = builder.Error();
  } catch (const Json::exception& e) {
    if (error) *error = WithTokenQuoted(e.what(), {});
  }
  return std::nullopt;
}

int Depth(const Json& j) {
  int deepest = 0;
  std::vector<std::pair<const Json*, int>> open{{&j, 0}};
  while (!open.empty()) {
    auto [node, depth] = open.back();
    open.pop_back();
    if (!node->is_structured()) continue;
    ++depth;
    if (depth > deepest) deepest = depth;
    for (const Json& child : *node) open.emplace_back(&child, depth);
  }
  return deepest;
}

const Json* FindMember(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

const Json* FindMemberCI(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  if (const Json* exact = FindMember(object, name)) return exact;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (key.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < key.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(key[i])) == std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return &*it;
  }
  return nullptr;
}

}  // namespace host::json
