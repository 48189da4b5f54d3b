#include "WebpClip.h"

#include "platform/store/AtomicFile.h"

#include <webp/encode.h>
#include <webp/mux.h>

namespace app {
namespace {

// A clip is watched on a phone once or twice: small beats crisp.
constexpr float kQuality = 70.0f;

} // namespace

WebpClip::WebpClip(int width, int height) : width_(width), height_(height) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) return;
    options.anim_params.loop_count = 0;
    // Every frame kept as its own, so that the clip has the frames the camera filmed.
    options.allow_mixed = 0;
    options.minimize_size = 0;
    options.kmin = 0;
    options.kmax = 1;
    encoder_ = WebPAnimEncoderNew(width, height, &options);
}

WebpClip::~WebpClip() {
    if (encoder_) WebPAnimEncoderDelete(encoder_);
}

bool WebpClip::add(const std::vector<std::uint8_t>& rgba, int ms) {
    if (!encoder_ || rgba.size() != static_cast<std::size_t>(width_) * height_ * 4) return false;
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) return false;
    config.quality = kQuality;
    picture.width = width_;
    picture.height = height_;
    picture.use_argb = 1;
    bool ok = WebPPictureImportRGBA(&picture, rgba.data(), width_ * 4) &&
              WebPAnimEncoderAdd(encoder_, &picture, ms, &config);
    WebPPictureFree(&picture);
    if (ok) ++frames_;
    return ok;
}

std::string WebpClip::write(const std::string& path, int endMs) {
    if (!encoder_ || frames_ == 0) return "the clip has no frames";
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAdd(encoder_, nullptr, endMs, nullptr) ||
        !WebPAnimEncoderAssemble(encoder_, &data))
        return std::string("the encoder failed: ") + WebPAnimEncoderGetError(encoder_);
    std::string error = eng::replaceFileAtomically(
        path, std::string(reinterpret_cast<const char*>(data.bytes), data.size));
    WebPDataClear(&data);
    return error;
}

} // namespace app
