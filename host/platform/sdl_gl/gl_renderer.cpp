#include "platform/sdl_gl/gl_renderer.h"

#include "host/camera.h"
#include "host/font.h"
#include "host/log.h"
#include "host/mesh.h"
#include "host/particles.h"
#include "host/renderers.h"
#include "host/runtime.h"
#include "host/text.h"
#include "host/text_mesh.h"
#include "host/texture_library.h"
#include "host/time.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <cstddef>
#include <string>
#include <typeinfo>

namespace host {

namespace {

// The scene shader, compiled in variants: TEXTURED samples the material's texture (without it
// the colour is the albedo), CUTOUT drops nearly transparent fragments (only for textures that
// can give such fragments: blended or with clear texels; without `discard` the rasteriser
// rejects hidden fragments before shading them), LIT applies the light
// (TWO_SIDED lights back faces with the flipped normal). The light is worked out per vertex:
// the game's shapes are mostly boxes and planes, whose faces have one normal, so the picture is
// the same as per fragment there, and very close on the rounded ones, at a fraction of the cost. Each instance brings its
// model-view-projection, normal matrix and colour; the uv transform is the draw's. A 3D text's
// vertices also bring an outline colour and a weight (1 on the outline's quads) that puts it
// in place of the instance's colour, keeping the instance's alpha as a factor; other meshes
// leave both attributes off, whose constant weight is 0.
const char* kVertex3D = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in mat4 aMVP;
layout(location = 7) in mat3 aNormalMat;
layout(location = 10) in vec4 aInstanceColor;
layout(location = 11) in vec4 aOutlineColor;
layout(location = 12) in float aOutline;
uniform vec2 uTiling;
uniform vec2 uOffset;
#ifdef LIT
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
#ifdef TWO_SIDED
out vec3 vBackLight;
#endif
#else
flat out vec4 vColor;
#endif
#ifdef TEXTURED
out vec2 vUV;
#endif
void main() {
  vec4 aColor = mix(aInstanceColor, vec4(aOutlineColor.rgb, aOutlineColor.a * aInstanceColor.a), aOutline);
#ifdef LIT
  vec3 n = normalize(aNormalMat * aNormal);
  vColor = vec4(aColor.rgb * (uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0)), aColor.a);
#ifdef TWO_SIDED
  vBackLight = aColor.rgb * (uAmbient + uLightColor * max(dot(-n, -uLightDir), 0.0));
#endif
#else
  vColor = aColor;
#endif
#ifdef TEXTURED
  vec2 t = aUV * uTiling + uOffset;
  vUV = vec2(t.x, 1.0 - t.y);
#endif
  gl_Position = aMVP * vec4(aPos, 1.0);
}
)";

const char* kFragment3D = R"(
#ifdef LIT
in vec4 vColor;
#ifdef TWO_SIDED
in vec3 vBackLight;
#endif
#else
flat in vec4 vColor;
#endif
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTex;
#endif
out vec4 fragColor;
void main() {
  vec4 c = vColor;
#if defined(LIT) && defined(TWO_SIDED)
  if (!gl_FrontFacing) c.rgb = vBackLight;
#endif
#ifdef TEXTURED
  c *= texture(uTex, vUV);
#endif
#ifdef CUTOUT
  if (c.a < 0.004) discard;
#endif
  fragColor = c;
}
)";

const char* kVertex2D = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

const char* kFragment2D = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUV); }
)";

// Fragments below this alpha are dropped (the shader's CUTOUT).
constexpr float kCutoutAlpha = 0.004f;

enum ProgramFlag : unsigned { kTextured = 1, kCutout = 2, kLit = 4, kTwoSidedLit = 8 };

// Returns the shader or program if its status is good; otherwise logs why, deletes it and returns 0.
template <class GetIv, class GetLog, class Delete>
GLuint Checked(GLuint object, GLenum status, GetIv getIv, GetLog getLog, Delete del, const char* what) {
  GLint ok = 0;
  getIv(object, status, &ok);
  if (ok) return object;
  char log[1024] = {};
  getLog(object, sizeof log, nullptr, log);
  Log::ErrorF("GL {} failed: {}", what, log);
  del(object);
  return 0;
}

GLuint Compile(GLenum type, const std::string& source) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  return Checked(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "shader compile");
}

}  // namespace

GLuint LinkProgram(const std::string& header, const char* vertex, const char* fragment) {
  const GLuint v = Compile(GL_VERTEX_SHADER, header + vertex);
  const GLuint f = Compile(GL_FRAGMENT_SHADER, header + fragment);
  if (!v || !f) {
    // The stage that did compile goes too (the failed one is gone already).
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Flagged for deletion: they go with the program, now if the link failed.
  glDeleteShader(v);
  glDeleteShader(f);
  return Checked(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, "program link");
}

namespace {

// Floats per vertex: position, normal, uv; a 3D text's also outline colour and weight.
constexpr int kMeshVertexFloats = 8;
constexpr int kTextVertexFloats = 13;

void SetupVertex3D(int floats = kMeshVertexFloats) {
  const GLsizei stride = static_cast<GLsizei>(floats * sizeof(float));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  if (floats == kTextVertexFloats) {
    glEnableVertexAttribArray(11);
    glEnableVertexAttribArray(12);
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glVertexAttribPointer(12, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12 * sizeof(float)));
  }
  // Per instance: model-view-projection (3-6), normal matrix (7-9), colour (10); their
  // pointers into the frame's instance buffer are set by each draw.
  for (GLuint a = 3; a <= 10; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
}

// Fills a vertex array (made first when vao is 0) with interleaved vertices and indices.
void FillGeometry(GLuint& vao, GLuint& vbo, GLuint& ibo, const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices,
                  int floats = kMeshVertexFloats) {
  if (!vao) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    SetupVertex3D(floats);
  } else {
    glBindVertexArray(vao);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

bool Finite(const Matrix4& m) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!std::isfinite(m[c][r])) return false;
  return true;
}

}  // namespace

// The model matrix a renderer is drawn with: the one place the scene reads object poses.
Matrix4 DrawnModel(const Component& c) { return c.GetTransform().DrawnLocalToWorld(); }

// What one draw of the scene needs; equal state (all but the instance fields) lets
// neighbouring items share one instanced draw.
struct GlRenderer::DrawItem {
  GLuint vao = 0;
  GLsizei count = 0;
  unsigned flags = 0;
  GLuint texture = 0;
  Vector2 tiling{1.f}, offset{0.f};
  bool cull = true;
  // the instance
  Matrix4 model{1.f};
  Color color{1.f};
  float depth = 0.f;
  std::uint32_t order = 0;  // when it was found: items at equal distance keep it

  bool SameState(const DrawItem& o) const {
    return vao == o.vao && count == o.count && flags == o.flags && texture == o.texture && tiling == o.tiling &&
           offset == o.offset && cull == o.cull;
  }
};

// Per-instance vertex data (locations 3 to 10).
struct GlRenderer::Instance {
  float mvp[16];
  float normal[9];
  float color[4];
};

// A 3D text's glyph quads in a buffer of their own, rebuilt only when something they depend
// on changes. Glyphs keep their place in the atlas once baked, so the atlas growing does not
// invalidate them.
struct GlRenderer::TextGeometry {
  Ref<TextMesh> owner;
  std::weak_ptr<Font> font;
  std::string text;
  int fontSize = 0;
  float characterSize = 0.f, lineSpacing = 0.f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  Color outlineColor{0.f};
  float outlineWidth = 0.f;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  Vector3 center{0.f};
  float radius = 0.f;

  bool Matches(const TextMesh& t, const std::shared_ptr<Font>& f) const {
    return owner.Get() == &t && !font.owner_before(f) && !f.owner_before(font) && text == t.text &&
           fontSize == t.fontSize && characterSize == t.characterSize && lineSpacing == t.lineSpacing && anchor == t.anchor &&
           outlineColor == t.outlineColor && outlineWidth == t.outlineWidth;
  }
  void Free() {
    if (!vao) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    vao = vbo = ibo = 0;
  }
};

GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(bool gles) {
  m_header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  m_programs = {};
  m_programTried = {};
  m_program2d = LinkProgram(m_header, kVertex2D, kFragment2D);
  // The plainest scene variant must build; the others are built when first needed.
  if (!m_program2d || !ProgramFor(kLit)) return false;
  m_u2dProj = glGetUniformLocation(m_program2d, "uProj");
  m_u2dTex = glGetUniformLocation(m_program2d, "uTex");

  glGenTextures(1, &m_white);
  glBindTexture(GL_TEXTURE_2D, m_white);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &m_vao2d);
  glGenBuffers(1, &m_vbo2d);
  glGenBuffers(1, &m_ibo2d);
  glBindVertexArray(m_vao2d);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo2d);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo2d);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(2 * sizeof(float)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  glGenBuffers(1, &m_instanceVbo);
  // Meshes other than 3D text leave the outline weight off: its constant value, 0, keeps the
  // instance's colour.
  glVertexAttrib1f(12, 0.f);

  m_ready = true;
  return true;
}

const GlRenderer::Program* GlRenderer::ProgramFor(unsigned flags) {
  flags &= 15u;
  if (!(flags & kLit)) flags &= ~unsigned(kTwoSidedLit);
  Program& p = m_programs[flags];
  if (m_programTried[flags]) return p.id ? &p : nullptr;
  m_programTried[flags] = true;
  std::string defines = m_header;
  if (flags & kTextured) defines += "#define TEXTURED\n";
  if (flags & kCutout) defines += "#define CUTOUT\n";
  if (flags & kLit) defines += "#define LIT\n";
  if (flags & kTwoSidedLit) defines += "#define TWO_SIDED\n";
  p.id = LinkProgram(defines, kVertex3D, kFragment3D);
  if (!p.id) return nullptr;
  p.tiling = glGetUniformLocation(p.id, "uTiling");
  p.offset = glGetUniformLocation(p.id, "uOffset");
  p.tex = glGetUniformLocation(p.id, "uTex");
  p.lightDir = glGetUniformLocation(p.id, "uLightDir");
  p.lightColor = glGetUniformLocation(p.id, "uLightColor");
  p.ambient = glGetUniformLocation(p.id, "uAmbient");
  glUseProgram(p.id);
  if (p.tex >= 0) glUniform1i(p.tex, 0);
  glUseProgram(0);
  return &p;
}

void GlRenderer::Shutdown() {
  if (!m_ready) return;
  for (auto& [id, m] : m_meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  m_meshes.clear();
  for (auto& [key, t] : m_textures) glDeleteTextures(1, &t.id);
  m_textures.clear();
  for (auto& [key, t] : m_texts) t->Free();
  m_texts.clear();
  glDeleteTextures(1, &m_white);
  if (m_warmVao) {
    glDeleteVertexArrays(1, &m_warmVao);
    glDeleteBuffers(2, m_warmBuffers);
    glDeleteTextures(3, m_warmTextures);
    m_warmVao = 0;
  }
  m_warmed = 0;
  GLuint bufs[] = {m_vbo2d, m_ibo2d, m_instanceVbo};
  glDeleteVertexArrays(1, &m_vao2d);
  glDeleteBuffers(3, bufs);
  for (Program& p : m_programs)
    if (p.id) glDeleteProgram(p.id);
  m_programs = {};
  m_programTried = {};
  glDeleteProgram(m_program2d);
  m_ready = false;
}

GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->vertices.empty()) return nullptr;
  GpuMesh& g = m_meshes[mesh->UniqueId()];
  if (g.vao && g.version == mesh->Version()) return g.count ? &g : nullptr;
  g.owner = mesh;
  g.version = mesh->Version();
  const std::size_t n = mesh->vertices.size();
  Vector3 lo(0.f), hi(0.f);
  m_scratch.resize(n * 8);
  for (std::size_t i = 0; i < n; ++i) {
    float* v = &m_scratch[i * 8];
    const Vector3 p = mesh->vertices[i];
    lo = i ? glm::min(lo, p) : p;
    hi = i ? glm::max(hi, p) : p;
    const Vector3 nn = i < mesh->normals.size() ? mesh->normals[i] : Vector3(0.f, 1.f, 0.f);
    const Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2(0.f);
    v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nn.x, v[4] = nn.y, v[5] = nn.z, v[6] = uv.x, v[7] = uv.y;
  }
  g.center = (lo + hi) * 0.5f;
  g.radius = glm::length(hi - lo) * 0.5f;
  m_scratchIdx.clear();
  for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
    const auto a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
    if (a < n && b < n && c < n) m_scratchIdx.insert(m_scratchIdx.end(), {a, b, c});
  }
  FillGeometry(g.vao, g.vbo, g.ibo, m_scratch, m_scratchIdx);
  g.count = static_cast<GLsizei>(m_scratchIdx.size());
  return g.count ? &g : nullptr;
}

GLuint GlRenderer::TextureFor(const std::shared_ptr<const Texture>& texture, bool* opaque) {
  if (opaque) *opaque = true;
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->rgba.size() < static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4)
    return m_white;
  GpuTexture& g = m_textures[texture.get()];
  // Keyed by address: while the owner lives, the texture at that address is the one we uploaded.
  if (!(g.id && !g.owner.expired() && g.version == texture->version)) {
    if (!g.id) glGenTextures(1, &g.id);
    g.owner = texture;
    g.version = texture->version;
    const std::size_t bytes = static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4;
    g.opaque = true;
    for (std::size_t i = 3; i < bytes && g.opaque; i += 4) g.opaque = texture->rgba[i] == 255;
    glBindTexture(GL_TEXTURE_2D, g.id);
    m_boundTexture = g.id;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->rgba.data());
    const GLint filter = texture->filterNearest ? GL_NEAREST : GL_LINEAR;
    if (texture->mipmaps) {
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      texture->filterNearest ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    } else {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  if (opaque) *opaque = g.opaque;
  return g.id;
}

void GlRenderer::Sweep() {
  for (auto it = m_meshes.begin(); it != m_meshes.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = m_meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(m_texts, [](auto& entry) {
    if (entry.second->owner) return false;
    entry.second->Free();
    return true;
  });
}

void GlRenderer::BuildText(TextMesh& t, const std::shared_ptr<Font>& font, TextGeometry& geo) {
  geo.owner = &t;
  geo.font = font;
  geo.text = t.text;
  geo.fontSize = t.fontSize;
  geo.characterSize = t.characterSize;
  geo.lineSpacing = t.lineSpacing;
  geo.anchor = t.anchor;
  geo.outlineColor = t.outlineColor;
  geo.outlineWidth = t.outlineWidth;
  m_scratch.clear();
  m_scratchIdx.clear();
  BuildTextMeshQuads(t, *font, m_textQuads);
  // One mesh, outline and glyphs in the order they are to be drawn: a draw keeps its
  // triangles' order, so the glyphs blend over their outline.
  const Color& edge = t.outlineColor;
  for (const TextMeshQuad& q : m_textQuads) {
    const auto first = static_cast<std::uint32_t>(m_scratch.size() / kTextVertexFloats);
    const float x0 = q.min.x, x1 = q.max.x, y0 = q.max.y, y1 = q.min.y;  // top, bottom
    const float corners[4][4] = {{x0, y1, q.uvMin.x, q.uvMax.y}, {x0, y0, q.uvMin.x, q.uvMin.y}, {x1, y0, q.uvMax.x, q.uvMin.y}, {x1, y1, q.uvMax.x, q.uvMax.y}};
    const float weight = q.outline ? 1.f : 0.f;
    for (const auto& c : corners)
      m_scratch.insert(m_scratch.end(), {c[0], c[1], 0.f, 0.f, 0.f, -1.f, c[2], c[3], edge.r, edge.g, edge.b, edge.a, weight});
    m_scratchIdx.insert(m_scratchIdx.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  geo.count = static_cast<GLsizei>(m_scratchIdx.size());
  if (!geo.count) return;
  Vector2 lo(m_scratch[0], m_scratch[1]), hi = lo;
  for (std::size_t i = 0; i < m_scratch.size(); i += kTextVertexFloats) {
    lo = glm::min(lo, Vector2(m_scratch[i], m_scratch[i + 1]));
    hi = glm::max(hi, Vector2(m_scratch[i], m_scratch[i + 1]));
  }
  geo.center = Vector3((lo + hi) * 0.5f, 0.f);
  geo.radius = glm::length(hi - lo) * 0.5f;
  FillGeometry(geo.vao, geo.vbo, geo.ibo, m_scratch, m_scratchIdx, kTextVertexFloats);
}

bool GlRenderer::InView(const Matrix4& model, const Vector3& center, float radius) const {
  const Vector3 c(model * Vector4(center, 1.f));
  const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
  const float r = radius * scale;
  // Anything not finite is left to the rasteriser, as before.
  for (const Vector4& p : m_planes)
    if (glm::dot(Vector3(p), c) + p.w < -r * glm::length(Vector3(p))) return false;
  return true;
}

// Sorts the frame's renderers in view into opaque and blended draw items.
void GlRenderer::CollectScene(float time, const Vector3& camPos, const Matrix4& viewProj) {
  for (int i = 0; i < 3; ++i) {
    const Vector4 row3 = glm::row(viewProj, 3), row = glm::row(viewProj, i);
    m_planes[static_cast<std::size_t>(2 * i)] = row3 + row;
    m_planes[static_cast<std::size_t>(2 * i + 1)] = row3 - row;
  }
  m_meshRenderers.clear();
  m_particles.clear();
  m_sprites.clear();
  m_textMeshes.clear();
  // One pass over the components; the kinds are final classes, so their type ids match exactly.
  for (Component* c : Runtime::Current().AllComponents()) {
    if (!c || !c->Enabled()) continue;
    const std::type_info& type = typeid(*c);
    const bool wanted = type == typeid(MeshRenderer) || type == typeid(ParticleBurst) || type == typeid(SpriteRenderer) ||
                        type == typeid(TextMesh);
    if (!wanted || c->IsDestroying() || !c->GetGameObject().ActiveInHierarchy()) continue;
    if (type == typeid(MeshRenderer)) m_meshRenderers.push_back(static_cast<MeshRenderer*>(c));
    else if (type == typeid(ParticleBurst)) m_particles.push_back(static_cast<ParticleBurst*>(c));
    else if (type == typeid(SpriteRenderer)) m_sprites.push_back(static_cast<SpriteRenderer*>(c));
    else m_textMeshes.push_back(static_cast<TextMesh*>(c));
  }

  m_opaque.clear();
  m_transparent.clear();
  // Sort keys: a pose that is not a number sorts as if at the camera, so the orders stay
  // well defined.
  auto key = [](float d) { return std::isnan(d) ? 0.f : d; };
  auto distance = [&](const Matrix4& model) { return key(glm::length(Vector3(model[3]) - camPos)); };
  static const Material kDefault;
  for (MeshRenderer* r : m_meshRenderers) {
    const MeshFilter* f = r->GetComponent<MeshFilter>();
    if (!f || !f->mesh) continue;
    GpuMesh* g = Upload(f->mesh);
    if (!g) continue;
    const Material& m = r->DrawMaterial() ? *r->DrawMaterial() : kDefault;
    DrawItem item;
    item.model = DrawnModel(*r);
    if (!InView(item.model, g->center, g->radius)) continue;
    item.vao = g->vao;
    item.count = g->count;
    item.color = m.color;
    bool opaqueTexture = true;
    item.texture = TextureFor(m.texture, &opaqueTexture);
    const bool textured = item.texture != m_white;
    const bool blend = m.transparent || m.color.a < 0.999f;
    if (textured) {
      item.tiling = m.textureScale;
      const Vector2 scroll(m.GetFloat(Material::kScrollSpeedX), m.GetFloat(Material::kScrollSpeedY));
      item.offset = glm::mod(m.textureOffset + scroll * time, Vector2(1.f));
    }
    // Without a texture every fragment has the material's alpha: all of them would be
    // dropped (so the item is), or none.
    if (!textured && blend && m.color.a < kCutoutAlpha) continue;
    const bool cutout = textured && (blend || !opaqueTexture);
    item.flags = (textured ? kTextured : 0u) | (cutout ? kCutout : 0u) | (m.unlit ? 0u : kLit) | (m.doubleSided ? kTwoSidedLit : 0u);
    item.cull = !m.doubleSided;
    if (blend) {
      item.depth = distance(item.model);
      m_transparent.push_back(item);
    } else {
      item.depth = key(glm::length(Vector3(item.model * Vector4(g->center, 1.f)) - camPos));
      m_opaque.push_back(item);
    }
  }

  if (!m_particles.empty()) {
    if (GpuMesh* g = Upload(GetPrimitiveMesh(PrimitiveType::Cube))) {
      for (ParticleBurst* p : m_particles) {
        const float s = std::isfinite(p->size) ? p->size : 0.1f;
        for (const auto& q : p->Particles()) {
          if (q.color.a < kCutoutAlpha) continue;  // every fragment would be dropped
          DrawItem item;
          item.vao = g->vao;
          item.count = g->count;
          item.texture = m_white;
          item.model = glm::translate(Matrix4(1.f), q.position) * glm::mat4_cast(q.rotation) * glm::scale(Matrix4(1.f), Vector3(s, s * 0.15f, s));
          item.color = q.color;
          item.flags = kLit | kTwoSidedLit;
          item.cull = false;
          item.depth = key(glm::length(q.position - camPos));
          m_opaque.push_back(item);
        }
      }
    }
  }

  if (!m_sprites.empty()) {
    if (GpuMesh* quad = Upload(GetPrimitiveMesh(PrimitiveType::Quad))) {
      for (SpriteRenderer* s : m_sprites) {
        DrawItem item;
        item.vao = quad->vao;
        item.count = quad->count;
        const Vector2 size = s->Size();
        item.model = DrawnModel(*s) * glm::scale(Matrix4(1.f), Vector3(size, 1.f));
        item.color = s->color;
        item.texture = TextureFor(s->texture);
        Vector2 lo = s->uvMin, hi = s->uvMax;
        if (s->flipX) std::swap(lo.x, hi.x);
        if (s->flipY) std::swap(lo.y, hi.y);
        item.tiling = {hi.x - lo.x, hi.y - lo.y};
        item.offset = {lo.x, 1.f - hi.y};
        item.flags = kTextured | kCutout;
        item.cull = false;
        item.depth = distance(item.model);
        m_transparent.push_back(item);
      }
    }
  }

  std::shared_ptr<Font> font;
  for (TextMesh* t : m_textMeshes) {
    if (t->text.empty()) continue;
    if (!font) font = Font::Default();
    if (!font) break;
    auto& cached = m_texts[t];
    if (!cached) cached = std::make_unique<TextGeometry>();
    TextGeometry& geo = *cached;
    if (!geo.Matches(*t, font)) BuildText(*t, font, geo);
    if (!geo.count) continue;
    DrawItem item;
    item.model = DrawnModel(*t);
    if (!InView(item.model, geo.center, geo.radius)) continue;
    item.vao = geo.vao;
    item.count = geo.count;
    item.color = t->color;
    item.texture = TextureFor(font->Atlas());  // after the glyphs were baked
    item.tiling = {1.f, -1.f};
    item.offset = {0.f, 1.f};
    item.flags = kTextured | kCutout;
    item.cull = false;
    item.depth = distance(item.model);
    m_transparent.push_back(item);
  }
}

void GlRenderer::UseState(const DrawItem& item) {
  const Program* p = ProgramFor(item.flags);
  if (!p) return;
  if (p != m_current) {
    glUseProgram(p->id);
    m_current = p;
    if (p->lightDir >= 0) {
      glUniform3fv(p->lightDir, 1, glm::value_ptr(m_light.direction));
      glUniform3fv(p->lightColor, 1, glm::value_ptr(m_light.color));
      glUniform3fv(p->ambient, 1, glm::value_ptr(m_light.ambient));
    }
  }
  if (item.flags & kTextured) {
    glUniform2f(p->tiling, item.tiling.x, item.tiling.y);
    glUniform2f(p->offset, item.offset.x, item.offset.y);
    if (item.texture != m_boundTexture) {
      glBindTexture(GL_TEXTURE_2D, item.texture);
      m_boundTexture = item.texture;
    }
  }
  const int cull = item.cull ? 1 : 0;
  if (cull != m_cull) {
    if (cull) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    m_cull = cull;
  }
}

void GlRenderer::PointInstances(std::size_t first) {
  constexpr GLsizei kStride = sizeof(Instance);
  glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
  const auto base = static_cast<std::uintptr_t>(first * sizeof(Instance));
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(base + offsetof(Instance, mvp) + c * 4 * sizeof(float)));
  for (int c = 0; c < 3; ++c)
    glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * 3 * sizeof(float)));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
}

void GlRenderer::DrawRuns(const std::vector<DrawItem>& items, std::size_t first) {
  for (std::size_t i = 0; i < items.size();) {
    std::size_t end = i + 1;
    while (end < items.size() && items[end].SameState(items[i])) ++end;
    const DrawItem& item = items[i];
    if (ProgramFor(item.flags)) {
      UseState(item);
      glBindVertexArray(item.vao);
      PointInstances(first);
      glDrawElementsInstanced(GL_TRIANGLES, item.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - i));
      ++m_drawCalls;
    }
    first += end - i;
    i = end;
  }
}

// The states the game's first frames draw with. A software rasteriser compiles a shader
// variant the first time a program meets a combination of blending, depth writes and texture
// kind (filtering, mipmaps, power-of-two size): tens of milliseconds each. Frames with
// nothing to show (a start scene without a camera) compile one of them each, with a
// triangle of zero area that colours no pixel, and then upload the named textures of the
// texture library (making mipmaps compiles a shader of its own).
namespace {
struct WarmUp {
  unsigned flags;
  bool blend;
  int texture;  // 0 none, 1 mipmapped power of two, 2 linear power of two, 3 linear other size
  bool screen;  // the screen pass's program
};
constexpr WarmUp kWarmUps[] = {
    {kLit, false, 0, false},                     // plain opaque objects
    {kLit | kTextured, false, 1, false},         // the road
    {0, false, 0, false},                        // unlit backdrops
    {kLit, true, 0, false},                      // see-through panes
    {kTextured | kCutout, true, 2, false},       // 3D text (the font atlas)
    {kLit | kTwoSidedLit, false, 0, false},      // two-sided and confetti
    {0, true, 2, true},                          // screen text
    {0, true, 3, true},                          // screen images
};
}  // namespace

void GlRenderer::WarmUpStep() {
  if (m_warmed > std::size(kWarmUps)) return;
  if (m_warmed == std::size(kWarmUps)) {
    ++m_warmed;
    for (const auto& texture : Textures::All()) TextureFor(texture);
    return;
  }
  const WarmUp& w = kWarmUps[m_warmed++];
  if (!m_warmVao) {
    // One vertex, drawn three times over: no area, no fragments.
    const float vertex[8] = {};
    const std::uint32_t indices[3] = {0, 0, 0};
    glGenVertexArrays(1, &m_warmVao);
    glGenBuffers(2, m_warmBuffers);
    glBindVertexArray(m_warmVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_warmBuffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertex, vertex, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_warmBuffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    SetupVertex3D();
    const Instance one{};
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof one, &one, GL_STREAM_DRAW);
    glBindVertexArray(0);
    // Textures of the kinds the game uploads.
    const std::uint8_t texels[9 * 4] = {};
    glGenTextures(3, m_warmTextures);
    for (int i = 0; i < 3; ++i) {
      const int size = i == 2 ? 3 : 2;
      glBindTexture(GL_TEXTURE_2D, m_warmTextures[i]);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
      if (i == 0) glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, i == 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
  }
  // A scene variant that does not build has nothing to warm (and leaves the state as it is).
  const Program* p = w.screen ? nullptr : ProgramFor(w.flags);
  if (!w.screen && !p) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, w.texture ? m_warmTextures[w.texture - 1] : m_white);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(w.blend ? GL_FALSE : GL_TRUE);
  if (w.blend) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  if (w.screen) {
    glDisable(GL_DEPTH_TEST);
    glUseProgram(m_program2d);
    glBindVertexArray(m_vao2d);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo2d);
    const Vertex2D v{};
    const std::uint32_t indices[3] = {0, 0, 0};
    glBufferData(GL_ARRAY_BUFFER, sizeof v, &v, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STREAM_DRAW);
  } else {
    glUseProgram(p->id);
    glBindVertexArray(m_warmVao);
    PointInstances(0);
  }
  glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glUseProgram(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::RenderScene(int fbWidth, int fbHeight) {
  m_drawCalls = 0;
  if (!m_ready || fbWidth <= 0 || fbHeight <= 0) return;
  if (++m_frame % 120 == 0) Sweep();
  glViewport(0, 0, fbWidth, fbHeight);
  glDisable(GL_SCISSOR_TEST);

  const Camera* cam = Runtime::TryCurrent() ? Camera::Main() : nullptr;
  const Color sky = cam ? cam->backgroundColor : Color(0.45f, 0.7f, 0.95f, 1.f);
  glClearColor(sky.r, sky.g, sky.b, 1.f);
  glClearDepthf(1.f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!cam) {
    WarmUpStep();
    return;
  }

  const float aspect = static_cast<float>(fbWidth) / static_cast<float>(fbHeight);
  const Matrix4 viewProj = cam->Projection(aspect) * cam->View();
  if (!Finite(viewProj)) return;
  const Vector3 camPos = cam->GetTransform().Position();

  Vector3 lightDir = RenderSettings::DefaultLightDirection();
  Color lightColor(1.f);
  if (const Light* light = Light::Main()) {
    lightDir = light->GetTransform().Forward();
    lightColor = light->color * (std::isfinite(light->intensity) ? light->intensity : 1.f);
  }
  if (!(glm::length(lightDir) > 1e-6f)) lightDir = Vector3(0.f, -1.f, 0.f);
  lightDir = glm::normalize(lightDir);
  const Color ambient = RenderSettings::AmbientColor();

  CollectScene(Time::GameTime(), camPos, viewProj);

  // Opaque: front to back so that hidden fragments fail the depth test before shading, in runs
  // of equal state so that repeated objects share a draw. A run sits where its nearest item
  // would and keeps its items front to back. Items at equal distance keep the order they were
  // found in: coplanar surfaces (depth test GL_LEQUAL, the later one shows) must not swap when
  // the distances of others change.
  for (std::size_t i = 0; i < m_opaque.size(); ++i) m_opaque[i].order = static_cast<std::uint32_t>(i);
  std::sort(m_opaque.begin(), m_opaque.end(), [](const DrawItem& x, const DrawItem& y) {
    return x.depth < y.depth || (!(y.depth < x.depth) && x.order < y.order);
  });
  m_runHeads.clear();
  m_runOf.resize(m_opaque.size());
  for (std::size_t i = 0; i < m_opaque.size(); ++i) {
    std::size_t r = 0;
    while (r < m_runHeads.size() && !m_opaque[m_runHeads[r]].SameState(m_opaque[i])) ++r;
    if (r == m_runHeads.size()) m_runHeads.push_back(static_cast<std::uint32_t>(i));
    m_runOf[i] = static_cast<std::uint32_t>(r);
  }
  m_runStart.assign(m_runHeads.size() + 1, 0);
  for (std::uint32_t r : m_runOf) ++m_runStart[r + 1];
  for (std::size_t r = 1; r < m_runStart.size(); ++r) m_runStart[r] += m_runStart[r - 1];
  m_sorted.resize(m_opaque.size());
  for (std::size_t i = 0; i < m_opaque.size(); ++i) m_sorted[m_runStart[m_runOf[i]]++] = m_opaque[i];
  // Blended: back to front, items at equal distance in the order they were found.
  // (A stable sort would take a buffer from the heap every frame.)
  for (std::size_t i = 0; i < m_transparent.size(); ++i) m_transparent[i].order = static_cast<std::uint32_t>(i);
  std::sort(m_transparent.begin(), m_transparent.end(), [](const DrawItem& x, const DrawItem& y) {
    return x.depth > y.depth || (!(y.depth > x.depth) && x.order < y.order);
  });

  // Every instance of the frame in one buffer, in drawing order.
  m_instances.clear();
  auto addInstances = [&](const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) {
      Instance in;
      const Matrix4 mvp = viewProj * item.model;
      const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
      std::copy_n(glm::value_ptr(mvp), 16, in.mvp);
      std::copy_n(glm::value_ptr(normalMat), 9, in.normal);
      in.color[0] = item.color.r, in.color[1] = item.color.g, in.color[2] = item.color.b, in.color[3] = item.color.a;
      m_instances.push_back(in);
    }
  };
  addInstances(m_sorted);
  addInstances(m_transparent);
  if (m_instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instances.size() * sizeof(Instance)), m_instances.data(), GL_STREAM_DRAW);

  m_light = {lightDir, Vector3(lightColor.r, lightColor.g, lightColor.b), Vector3(ambient.r, ambient.g, ambient.b)};
  m_current = nullptr;
  m_boundTexture = 0;
  m_cull = -1;
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // meshes wind clockwise seen from the front; the view mirror keeps that on screen
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  DrawRuns(m_sorted, 0);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawRuns(m_transparent, m_sorted.size());
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
  m_current = nullptr;
}

void GlRenderer::DrawTriangles2D(const std::vector<Vertex2D>& vertices, const std::vector<std::uint32_t>& indices, GLuint texture,
                                 const Vector4& scissor, int fbWidth, int fbHeight, int logicalWidth, int logicalHeight) {
  if (!m_ready || vertices.empty() || indices.empty() || logicalWidth <= 0 || logicalHeight <= 0) return;
  glUseProgram(m_program2d);
  const Matrix4 proj = glm::ortho(0.f, static_cast<float>(logicalWidth), static_cast<float>(logicalHeight), 0.f, -1.f, 1.f);
  glUniformMatrix4fv(m_u2dProj, 1, GL_FALSE, glm::value_ptr(proj));
  glUniform1i(m_u2dTex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture ? texture : m_white);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (scissor.z > 0.f && scissor.w > 0.f) {
    const float sx = static_cast<float>(fbWidth) / static_cast<float>(logicalWidth);
    const float sy = static_cast<float>(fbHeight) / static_cast<float>(logicalHeight);
    glEnable(GL_SCISSOR_TEST);
    // Pixels, kept within a few framebuffers of the screen so that a clip worked out from a
    // broken transform (huge or not a number) still converts to int safely.
    const float limit = 4.f * static_cast<float>(std::max(fbWidth, fbHeight));
    auto pixels = [limit](float v) { return static_cast<int>(std::isfinite(v) ? std::clamp(v, -limit, limit) : 0.f); };
    const int x = pixels(std::floor(scissor.x * sx)), w = pixels(std::ceil(scissor.z * sx));
    const int h = pixels(std::ceil(scissor.w * sy));
    const int y = fbHeight - pixels(std::floor(scissor.y * sy)) - h;
    glScissor(x, y, std::max(w, 0), std::max(h, 0));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glBindVertexArray(m_vao2d);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo2d);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex2D)), vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  ++m_drawCalls;
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::RenderDrawList(const DrawList& list, int fbWidth, int fbHeight, int logicalWidth, int logicalHeight) {
  if (!m_ready) return;
  glViewport(0, 0, fbWidth, fbHeight);
  m_batch.clear();
  m_batchIdx.clear();
  GLuint batchTex = 0;
  Vector4 batchClip{0.f};
  const Texture* lastTexture = nullptr;
  GLuint lastTex = 0;
  auto flush = [&] {
    DrawTriangles2D(m_batch, m_batchIdx, batchTex, batchClip, fbWidth, fbHeight, logicalWidth, logicalHeight);
    m_batch.clear();
    m_batchIdx.clear();
  };
  for (const DrawQuad& q : list.Quads()) {
    bool finite = std::isfinite(q.color.r) && std::isfinite(q.color.a);
    for (const auto& c : q.corners) finite = finite && std::isfinite(c.x) && std::isfinite(c.y);
    if (!finite || q.color.a <= 0.f) continue;
    if (!lastTex || q.texture.get() != lastTexture) {
      lastTexture = q.texture.get();
      lastTex = TextureFor(q.texture);
    }
    const GLuint tex = lastTex;
    const Vector4 clip = q.clip.z > 0.f ? q.clip : Vector4(0.f);
    if (!m_batch.empty() && (tex != batchTex || clip != batchClip)) flush();
    batchTex = tex;
    batchClip = clip;
    const auto first = static_cast<std::uint32_t>(m_batch.size());
    for (int i = 0; i < 4; ++i)
      m_batch.push_back({q.corners[i].x, q.corners[i].y, q.uv[i].x, q.uv[i].y, q.color.r, q.color.g, q.color.b, q.color.a});
    m_batchIdx.insert(m_batchIdx.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  if (!m_batch.empty()) flush();
}

}  // namespace host
