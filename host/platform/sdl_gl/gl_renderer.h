// Draws the scene (lit meshes, sprites, 3D text, particles) and then the screen draw list with
// OpenGL ES 3.0 (or GL 3.3 core, same shaders) into the bound framebuffer. Needs a current
// context; every GL object it makes is freed by Shutdown.
#pragma once

#include "host/draw_list.h"
#include "host/math.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace host {

class Font;
class Mesh;
class Runtime;
class TextMesh;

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
  };
  struct GpuTexture {
    std::weak_ptr<const Texture> owner;
    GLuint id = 0;
    std::uint64_t version = 0;
  };
  struct DrawItem;
  struct TextGeometry;

  GLuint Program3D() const { return m_program3d; }
  GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  GLuint TextureFor(const std::shared_ptr<const Texture>& texture);
  void Sweep();
  void BuildText(TextMesh& text, const std::shared_ptr<Font>& font, TextGeometry& geo);
  void DrawItemNow(const DrawItem& item, const Matrix4& viewProj);
  void UploadDynamic(const std::vector<float>& interleaved, const std::vector<std::uint32_t>& indices);

  GLuint m_program3d = 0, m_program2d = 0;
  GLint m_u3d[16] = {};
  GLint m_u2dProj = -1, m_u2dTex = -1;
  GLuint m_white = 0;
  GLuint m_vao2d = 0, m_vbo2d = 0, m_ibo2d = 0;
  GLuint m_vaoDyn = 0, m_vboDyn = 0, m_iboDyn = 0;
  std::unordered_map<std::uint64_t, GpuMesh> m_meshes;
  std::unordered_map<const Texture*, GpuTexture> m_textures;
  std::vector<float> m_scratch;
  std::vector<std::uint32_t> m_scratchIdx;
  std::vector<Vertex2D> m_batch;
  std::vector<std::uint32_t> m_batchIdx;
  std::unordered_map<const TextMesh*, std::unique_ptr<TextGeometry>> m_texts;
  std::vector<DrawItem> m_transparent;  // blended items of the frame, kept for their capacity
  int m_frame = 0;
  int m_drawCalls = 0;
  bool m_ready = false;
};

}  // namespace host
