// on_demand_video_device.h — an offscreen target that draws only when someone looks: the
// frame loop skips drawing, while screenshots and read-backs still draw the frame afresh
// with the same pixels. `drawEvery` N > 0 draws every Nth frame as well.
#pragma once

#include <memory>

#include "engine/render/video_device.h"

namespace sg {

class OnDemandVideoDevice final : public VideoDevice {
 public:
  // Throws std::invalid_argument for a null device or a negative drawEvery.
  OnDemandVideoDevice(std::unique_ptr<VideoDevice> target, int drawEvery);

  bool drawsFrame(long frame) const override;
  int drawEvery() const { return drawEvery_; }

  void outputSize(int& width, int& height) override { target_->outputSize(width, height); }
  std::shared_ptr<Sprite> loadSprite(const std::filesystem::path& png) override { return target_->loadSprite(png); }
  // Nobody watches a run that draws only when asked: its pictures load when first drawn.
  void decodeAhead(const std::filesystem::path& png) override {
    if (drawEvery_ > 0) target_->decodeAhead(png);
  }
  void forgetAhead() override { target_->forgetAhead(); }
  void clear(Color color) override { target_->clear(color); }
  void draw(const std::shared_ptr<void>& texture, const TextureDraw& quad) override { target_->draw(texture, quad); }
  std::shared_ptr<void> whiteTexture() override { return target_->whiteTexture(); }
  std::shared_ptr<void> dotTexture() override { return target_->dotTexture(); }
  TextImage text(const std::string& utf8, int pixelSize, int wrapWidth, TextAlign align) override {
    return target_->text(utf8, pixelSize, wrapWidth, align);
  }
  void present() override { target_->present(); }
  Pixels readPixels() override { return target_->readPixels(); }
  void savePng(const std::filesystem::path& file) override { target_->savePng(file); }

 private:
  std::unique_ptr<VideoDevice> target_;
  int drawEvery_;
};

}  // namespace sg
