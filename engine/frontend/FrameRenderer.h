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
    /// Image uploads since creation, for the re-upload rule.
    virtual long long UploadCount() const = 0;
};

}  // namespace engine
