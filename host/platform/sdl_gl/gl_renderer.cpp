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
#include "host/time.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace host {

namespace {

const char* kVertex3D = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uMVP;
uniform mat3 uNormalMat;
uniform vec2 uTiling;
uniform vec2 uOffset;
out vec3 vNormal;
out vec2 vUV;
void main() {
  vNormal = uNormalMat * aNormal;
  vec2 t = aUV * uTiling + uOffset;
  vUV = vec2(t.x, 1.0 - t.y);
  gl_Position = uMVP * vec4(aPos, 1.0);
}
)";

const char* kFragment3D = R"(
in vec3 vNormal;
in vec2 vUV;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
uniform float uTwoSided;
out vec4 fragColor;
void main() {
  vec4 albedo = uColor * texture(uTex, vUV);
  if (albedo.a < 0.004) discard;
  vec3 rgb = albedo.rgb;
  if (uLit > 0.5) {
    vec3 n = normalize(vNormal);
    if (uTwoSided > 0.5 && !gl_FrontFacing) n = -n;
    float d = max(dot(n, -uLightDir), 0.0);
    rgb = albedo.rgb * (uAmbient + uLightColor * d);
  }
  fragColor = vec4(rgb, albedo.a);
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

enum U3 { kMVP, kNormalMat, kTiling, kOffset, kColor, kTex, kLightDir, kLightColor, kAmbient, kLit, kTwoSided };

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

GLuint Link(const std::string& header, const char* vs, const char* fs) {
  const GLuint v = Compile(GL_VERTEX_SHADER, header + vs);
  const GLuint f = Compile(GL_FRAGMENT_SHADER, header + fs);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  return Checked(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, "program link");
}

void SetupVertex3D() {
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(6 * sizeof(float)));
}

bool Finite(const Matrix4& m) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!std::isfinite(m[c][r])) return false;
  return true;
}

}  // namespace

struct GlRenderer::DrawItem {
  GLuint vao = 0;
  GLsizei count = 0;
  bool dynamic = false;  // uses m_vaoDyn with the data already uploaded
  Matrix4 model{1.f};
  Color color{1.f};
  GLuint texture = 0;
  Vector2 tiling{1.f}, offset{0.f};
  bool lit = true, twoSided = false, blend = false;
  float depth = 0.f;
  // dynamic geometry (a cached 3D text), uploaded when drawn
  const std::vector<float>* vertices = nullptr;
  const std::vector<std::uint32_t>* indices = nullptr;
};

// A 3D text's glyph quads, rebuilt only when something they depend on changes. Glyphs keep
// their place in the atlas once baked, so the atlas growing does not invalidate them.
struct GlRenderer::TextGeometry {
  Ref<TextMesh> owner;
  std::weak_ptr<Font> font;
  std::string text;
  int fontSize = 0;
  float characterSize = 0.f, lineSpacing = 0.f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;

  bool Matches(const TextMesh& t, const std::shared_ptr<Font>& f) const {
    return owner.Get() == &t && !font.owner_before(f) && !f.owner_before(font) && text == t.text &&
           fontSize == t.fontSize && characterSize == t.characterSize && lineSpacing == t.lineSpacing && anchor == t.anchor;
  }
};

GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(bool gles) {
  const std::string header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  m_program3d = Link(header, kVertex3D, kFragment3D);
  m_program2d = Link(header, kVertex2D, kFragment2D);
  if (!m_program3d || !m_program2d) return false;
  const char* names[] = {"uMVP", "uNormalMat", "uTiling", "uOffset", "uColor", "uTex", "uLightDir", "uLightColor", "uAmbient", "uLit", "uTwoSided"};
  for (int i = 0; i <= kTwoSided; ++i) m_u3d[i] = glGetUniformLocation(m_program3d, names[i]);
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

  glGenVertexArrays(1, &m_vaoDyn);
  glGenBuffers(1, &m_vboDyn);
  glGenBuffers(1, &m_iboDyn);
  glBindVertexArray(m_vaoDyn);
  glBindBuffer(GL_ARRAY_BUFFER, m_vboDyn);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_iboDyn);
  SetupVertex3D();
  glBindVertexArray(0);

  m_ready = true;
  return true;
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
  glDeleteTextures(1, &m_white);
  GLuint vaos[] = {m_vao2d, m_vaoDyn}, bufs[] = {m_vbo2d, m_ibo2d, m_vboDyn, m_iboDyn};
  glDeleteVertexArrays(2, vaos);
  glDeleteBuffers(4, bufs);
  glDeleteProgram(m_program3d);
  glDeleteProgram(m_program2d);
  m_ready = false;
}

GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->vertices.empty()) return nullptr;
  GpuMesh& g = m_meshes[mesh->UniqueId()];
  if (g.vao && g.version == mesh->Version()) return g.count ? &g : nullptr;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    SetupVertex3D();
  } else {
    glBindVertexArray(g.vao);
  }
  g.owner = mesh;
  g.version = mesh->Version();
  const std::size_t n = mesh->vertices.size();
  m_scratch.resize(n * 8);
  for (std::size_t i = 0; i < n; ++i) {
    float* v = &m_scratch[i * 8];
    const Vector3 p = mesh->vertices[i];
    const Vector3 nn = i < mesh->normals.size() ? mesh->normals[i] : Vector3(0.f, 1.f, 0.f);
    const Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2(0.f);
    v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nn.x, v[4] = nn.y, v[5] = nn.z, v[6] = uv.x, v[7] = uv.y;
  }
  m_scratchIdx.clear();
  for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
    const auto a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
    if (a < n && b < n && c < n) m_scratchIdx.insert(m_scratchIdx.end(), {a, b, c});
  }
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_scratch.size() * sizeof(float)), m_scratch.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_scratchIdx.size() * sizeof(std::uint32_t)), m_scratchIdx.data(), GL_STATIC_DRAW);
  g.count = static_cast<GLsizei>(m_scratchIdx.size());
  glBindVertexArray(0);
  return g.count ? &g : nullptr;
}

GLuint GlRenderer::TextureFor(const std::shared_ptr<const Texture>& texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->rgba.size() < static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4)
    return m_white;
  GpuTexture& g = m_textures[texture.get()];
  // Keyed by address: while the owner lives, the texture at that address is the one we uploaded.
  if (g.id && !g.owner.expired() && g.version == texture->version) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  g.owner = texture;
  g.version = texture->version;
  glBindTexture(GL_TEXTURE_2D, g.id);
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
  std::erase_if(m_texts, [](const auto& entry) { return !entry.second->owner; });
}

void GlRenderer::UploadDynamic(const std::vector<float>& interleaved, const std::vector<std::uint32_t>& indices) {
  glBindVertexArray(m_vaoDyn);
  glBindBuffer(GL_ARRAY_BUFFER, m_vboDyn);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STREAM_DRAW);
}

void GlRenderer::DrawItemNow(const DrawItem& item, const Matrix4& viewProj) {
  if (item.dynamic) {
    UploadDynamic(*item.vertices, *item.indices);
  } else {
    glBindVertexArray(item.vao);
  }
  const Matrix4 mvp = viewProj * item.model;
  const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
  glUniformMatrix4fv(m_u3d[kMVP], 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix3fv(m_u3d[kNormalMat], 1, GL_FALSE, glm::value_ptr(normalMat));
  glUniform2f(m_u3d[kTiling], item.tiling.x, item.tiling.y);
  glUniform2f(m_u3d[kOffset], item.offset.x, item.offset.y);
  glUniform4f(m_u3d[kColor], item.color.r, item.color.g, item.color.b, item.color.a);
  glUniform1f(m_u3d[kLit], item.lit ? 1.f : 0.f);
  glUniform1f(m_u3d[kTwoSided], item.twoSided ? 1.f : 0.f);
  glBindTexture(GL_TEXTURE_2D, item.texture ? item.texture : m_white);
  if (item.twoSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  glDrawElements(GL_TRIANGLES, item.count, GL_UNSIGNED_INT, nullptr);
  ++m_drawCalls;
}

void GlRenderer::BuildText(TextMesh& t, const std::shared_ptr<Font>& font, TextGeometry& geo) {
  geo.owner = &t;
  geo.font = font;
  geo.text = t.text;
  geo.fontSize = t.fontSize;
  geo.characterSize = t.characterSize;
  geo.lineSpacing = t.lineSpacing;
  geo.anchor = t.anchor;
  geo.vertices.clear();
  geo.indices.clear();
  // The screen text's layout (no wrapping, no tags) around the object's origin. Its units
  // are pixels at the font size; a world unit is characterSize / 10 of them. The anchors
  // are listed in the same order as the screen text's alignments.
  const float unit = (std::isfinite(t.characterSize) ? t.characterSize : 0.1f) * 0.1f;
  const TextLayout layout = LayoutText(*font, t.text, static_cast<float>(std::clamp(t.fontSize, 1, 1000)), Rect{},
                                       static_cast<TextAlignment>(t.anchor), false, false,
                                       std::isfinite(t.lineSpacing) ? t.lineSpacing : 1.f);
  for (const TextItem& glyph : layout.items) {
    if (!(glyph.box.size.x > 0.f) || !(glyph.box.size.y > 0.f)) continue;
    const Glyph& g = font->GetGlyph(glyph.character);
    const float x0 = glyph.box.min.x * unit, x1 = glyph.box.Max().x * unit;
    const float y0 = glyph.box.Max().y * unit, y1 = glyph.box.min.y * unit;  // top, bottom
    const auto first = static_cast<std::uint32_t>(geo.vertices.size() / 8);
    const float quad[4][4] = {{x0, y1, g.uvMin.x, g.uvMax.y}, {x0, y0, g.uvMin.x, g.uvMin.y}, {x1, y0, g.uvMax.x, g.uvMin.y}, {x1, y1, g.uvMax.x, g.uvMax.y}};
    for (const auto& q : quad) geo.vertices.insert(geo.vertices.end(), {q[0], q[1], 0.f, 0.f, 0.f, -1.f, q[2], q[3]});
    geo.indices.insert(geo.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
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
  if (!cam) return;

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

  glUseProgram(m_program3d);
  glUniform1i(m_u3d[kTex], 0);
  glActiveTexture(GL_TEXTURE0);
  glUniform3f(m_u3d[kLightDir], lightDir.x, lightDir.y, lightDir.z);
  glUniform3f(m_u3d[kLightColor], lightColor.r, lightColor.g, lightColor.b);
  glUniform3f(m_u3d[kAmbient], ambient.r, ambient.g, ambient.b);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // meshes wind clockwise seen from the front; the view mirror keeps that on screen
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  const float time = Time::GameTime();
  std::vector<DrawItem>& transparent = m_transparent;
  transparent.clear();
  auto depthOf = [&](const Matrix4& model) { return glm::length(Vector3(model[3]) - camPos); };

  for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
    if (!r->Enabled()) continue;
    const MeshFilter* f = r->GetComponent<MeshFilter>();
    if (!f || !f->mesh) continue;
    GpuMesh* g = Upload(f->mesh);
    if (!g) continue;
    static const Material kDefault;
    const Material& m = r->DrawMaterial() ? *r->DrawMaterial() : kDefault;
    DrawItem item;
    item.vao = g->vao;
    item.count = g->count;
    item.model = r->GetTransform().DrawnLocalToWorld();
    item.color = m.color;
    item.texture = TextureFor(m.texture);
    item.tiling = m.textureScale;
    item.offset = m.textureOffset + Vector2(m.GetFloat(Material::kScrollSpeedX), m.GetFloat(Material::kScrollSpeedY)) * time;
    item.offset = glm::mod(item.offset, Vector2(1.f));
    item.lit = !m.unlit;
    item.twoSided = m.doubleSided;
    item.blend = m.transparent || m.color.a < 0.999f;
    if (item.blend) {
      item.depth = depthOf(item.model);
      transparent.push_back(std::move(item));
    } else {
      DrawItemNow(item, viewProj);
    }
  }

  const auto cube = GetPrimitiveMesh(PrimitiveType::Cube);
  if (GpuMesh* g = Upload(cube)) {
    for (ParticleBurst* p : FindObjectsOfType<ParticleBurst>()) {
      if (!p->Enabled()) continue;
      const float s = std::isfinite(p->size) ? p->size : 0.1f;
      for (const auto& q : p->Particles()) {
        DrawItem item;
        item.vao = g->vao;
        item.count = g->count;
        item.model = glm::translate(Matrix4(1.f), q.position) * glm::mat4_cast(q.rotation) * glm::scale(Matrix4(1.f), Vector3(s, s * 0.15f, s));
        item.color = q.color;
        item.twoSided = true;
        DrawItemNow(item, viewProj);
      }
    }
  }

  if (GpuMesh* quad = Upload(GetPrimitiveMesh(PrimitiveType::Quad))) {
    for (SpriteRenderer* s : FindObjectsOfType<SpriteRenderer>()) {
      if (!s->Enabled()) continue;
      DrawItem item;
      item.vao = quad->vao;
      item.count = quad->count;
      const Vector2 size = s->Size();
      item.model = s->GetTransform().DrawnLocalToWorld() * glm::scale(Matrix4(1.f), Vector3(size, 1.f));
      item.color = s->color;
      item.texture = TextureFor(s->texture);
      Vector2 lo = s->uvMin, hi = s->uvMax;
      if (s->flipX) std::swap(lo.x, hi.x);
      if (s->flipY) std::swap(lo.y, hi.y);
      item.tiling = {hi.x - lo.x, hi.y - lo.y};
      item.offset = {lo.x, 1.f - hi.y};
      item.lit = false;
      item.twoSided = true;
      item.blend = true;
      item.depth = depthOf(item.model);
      transparent.push_back(std::move(item));
    }
  }

  std::shared_ptr<Font> font;
  for (TextMesh* t : FindObjectsOfType<TextMesh>()) {
    if (!t->Enabled() || t->text.empty()) continue;
    if (!font) font = Font::Default();
    if (!font) break;
    auto& cached = m_texts[t];
    if (!cached) cached = std::make_unique<TextGeometry>();
    TextGeometry& geo = *cached;
    if (!geo.Matches(*t, font)) BuildText(*t, font, geo);
    if (geo.indices.empty()) continue;
    DrawItem item;
    item.dynamic = true;
    item.vertices = &geo.vertices;
    item.indices = &geo.indices;
    item.count = static_cast<GLsizei>(geo.indices.size());
    item.model = t->GetTransform().DrawnLocalToWorld();
    item.color = t->color;
    item.texture = TextureFor(font->Atlas());  // after the glyphs were baked
    item.tiling = {1.f, -1.f};
    item.offset = {0.f, 1.f};
    item.lit = false;
    item.twoSided = true;
    item.blend = true;
    item.depth = depthOf(item.model);
    transparent.push_back(std::move(item));
  }

  std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& x, const DrawItem& y) { return x.depth > y.depth; });
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const auto& item : transparent) DrawItemNow(item, viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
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
    const int x = static_cast<int>(std::floor(scissor.x * sx)), w = static_cast<int>(std::ceil(scissor.z * sx));
    const int h = static_cast<int>(std::ceil(scissor.w * sy));
    const int y = fbHeight - static_cast<int>(std::floor(scissor.y * sy)) - h;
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
