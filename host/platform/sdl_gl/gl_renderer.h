// Draws the scene (lit meshes, sprites, 3D text, particles) and then the screen draw list with
// OpenGL ES 3.0 (or GL 3.3 core, same shaders) into the bound framebuffer. Needs a current
// context; every GL object it makes is freed by Shutdown.
#pragma once

#include "host/draw_list.h"
#include "host/math.h"
#include "host/text_mesh.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

class Font;
class Mesh;
class MeshRenderer;
class ParticleBurst;
class Runtime;
class SpriteRenderer;
class TextMesh;

// Compiles the two stages (each source after header) and links them. On success the program
// holds the only reference to its shaders; on any failure the reason is logged, nothing made
// is left behind, and 0 is returned.
GLuint LinkProgram(const std::string& header, const char* vertex, const char* fragment);

class GlRenderer {
 public:
  struct Vertex2D {
    float x, y, u, v, r, g, b, a;
  };

  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool Init(bool gles);
  void Shutdown();

  // framebuffer size in pixels; logical size is the screen size the UI lays out in.
  void RenderScene(int fbWidth, int fbHeight);
  void RenderDrawList(const DrawList& list, int fbWidth, int fbHeight, int logicalWidth, int logicalHeight);
  // Raw triangles in logical pixels (the debug overlay); scissor is x, y, w, h in logical pixels.
  void DrawTriangles2D(const std::vector<Vertex2D>& vertices, const std::vector<std::uint32_t>& indices, GLuint texture,
                       const Vector4& scissor, int fbWidth, int fbHeight, int logicalWidth, int logicalHeight);
  GLuint WhiteTexture() const { return m_white; }

  // Draw calls issued by the last RenderScene + RenderDrawList.
  int DrawCalls() const { return m_drawCalls; }

 private:
  struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    GLsizei count = 0;
    Vector3 center{0.f};  // of the vertices' box: the opaque order and the view test
    float radius = 0.f;
  };
  struct GpuTexture {
    std::weak_ptr<const Texture> owner;
    GLuint id = 0;
    std::uint64_t version = 0;
    bool opaque = false;  // every texel has alpha 255
  };
  // One scene shader variant (see the shader source for the flags).
  struct Program {
    GLuint id = 0;
    GLint tiling = -1, offset = -1, tex = -1, lightDir = -1, lightColor = -1, ambient = -1;
  };
  struct DrawItem;
  struct Instance;
  struct TextGeometry;

  const Program* ProgramFor(unsigned flags);
  GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  GLuint TextureFor(const std::shared_ptr<const Texture>& texture, bool* opaque = nullptr);
  void Sweep();
  void BuildText(TextMesh& text, const std::shared_ptr<Font>& font, TextGeometry& geo);
  void CollectScene(float time, const Vector3& camPos, const Matrix4& viewProj);
  // False when the sphere (local centre and radius under the model matrix) lies wholly
  // outside the view.
  bool InView(const Matrix4& model, const Vector3& center, float radius) const;
  // Draws the items, whose instances start at instance `first`, one instanced draw per run of
  // neighbours in equal state.
  void DrawRuns(const std::vector<DrawItem>& items, std::size_t first);
  // Points the bound vertex array's per-instance attributes at the instance buffer, from
  // instance `first` on.
  void PointInstances(std::size_t first);
  void UseState(const DrawItem& item);
  // One step of compiling the game's usual shader states ahead of need (see the source).
  void WarmUpStep();

  std::string m_header;  // the #version line of every shader
  std::array<Program, 16> m_programs{};
  std::array<bool, 16> m_programTried{};
  GLuint m_program2d = 0;
  GLint m_u2dProj = -1, m_u2dTex = -1;
  GLuint m_white = 0;
  GLuint m_vao2d = 0, m_vbo2d = 0, m_ibo2d = 0;
  GLuint m_instanceVbo = 0;
  std::unordered_map<std::uint64_t, GpuMesh> m_meshes;
  std::unordered_map<const Texture*, GpuTexture> m_textures;
  std::vector<float> m_scratch;
  std::vector<TextMeshQuad> m_textQuads;
  std::vector<std::uint32_t> m_scratchIdx;
  std::vector<Vertex2D> m_batch;
  std::vector<std::uint32_t> m_batchIdx;
  std::unordered_map<const TextMesh*, std::unique_ptr<TextGeometry>> m_texts;
  // The frame's work, kept for their capacity: the renderers found, the opaque and blended
  // items, the opaque items' runs, and every instance in drawing order.
  std::vector<MeshRenderer*> m_meshRenderers;
  std::vector<ParticleBurst*> m_particles;
  std::vector<SpriteRenderer*> m_sprites;
  std::vector<TextMesh*> m_textMeshes;
  std::vector<DrawItem> m_opaque, m_transparent, m_sorted;
  std::vector<std::uint32_t> m_runHeads, m_runOf, m_runStart;
  std::array<Vector4, 6> m_planes{};  // the view's, inside where dot(plane, (p, 1)) >= 0
  std::vector<Instance> m_instances;
  struct {
    Vector3 direction{0.f, -1.f, 0.f}, color{1.f}, ambient{0.f};
  } m_light;
  // GL state the draws last set.
  const Program* m_current = nullptr;
  GLuint m_boundTexture = 0;
  int m_cull = -1;
  std::size_t m_warmed = 0;
  GLuint m_warmVao = 0, m_warmBuffers[2] = {}, m_warmTextures[3] = {};
  std::uint32_t m_frame = 0;  // counts frames for the sweep; wraps rather than overflowing
  int m_drawCalls = 0;
  bool m_ready = false;
};

}  // namespace host
