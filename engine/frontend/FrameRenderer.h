#pragma once

#include "engine/Rendering.h"

namespace engine {

class Texture2D;

/// What a front end draws a frame with: the render step's calls between a BeginFrame and the
/// read-back of the finished frame.
class IFrameRenderer : public IRenderer
{
public:
    /// Clears the output to black; the front end calls it before each frame's render step.
    virtual void BeginFrame() = 0;
    /// Copies what was drawn so far into `target` (rows from the bottom); the overlap of the two
    /// sizes when they differ.
    virtual void ReadBack(Texture2D& target) = 0;
    /// Returns once everything drawn so far is done. A window's swap waits for its frame; off
    /// screen the front end calls this at each Present, so a frame's drawing is paid in that frame
    /// instead of piling up until something (a glyph upload, a read-back) has to wait for it all.
    virtual void FinishFrame() {}
    /// Image uploads since creation, for the re-upload rule.
    virtual long long UploadCount() const = 0;
};

}  // namespace engine
