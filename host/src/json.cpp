#include "host/json.h"

#include <fmt/format.h>

#include <cctype>
#include <utility>
#include <vector>

namespace host::json {

namespace {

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
  bool parse_error(std::size_t, const std::string& lastToken, const Json::exception& e) {
    // 406: a number beyond double range ("1e400"); say which member holds it.
    if (e.id == 406)
      m_error = At(fmt::format("{} does not fit a number", lastToken));
    else
      m_error = At(e.what());
    return false;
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
    return top.hasKey ? "." + top.key : std::string();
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
    Place(std::move(v));
    return true;
  }

  bool Open(Json&& container) {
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
  std::string_view m_rootPath;
  std::vector<Frame> m_frames;
  Json m_result;
  std::string m_error;
};

}  // namespace

std::optional<Json> Parse(std::string_view text, std::string* error, int maxDepth, std::string_view rootPath) {
  BoundedBuilder builder(maxDepth, rootPath);
  try {
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return std::move(builder.Result());
    if (error) *error = builder.Error();
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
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
