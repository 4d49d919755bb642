#include "menus/image_process.h"

const char* const ImageProcess::kPhotoFile = "custom_skin.jpeg";

ImageProcess::ImageProcess() : savedFocus(nullptr), state(STATE_IDLE), overlay(true) {}

ImageProcess::~ImageProcess() {}

void ImageProcess::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
}
void ImageProcess::Close() { UIElement::Close(); }
void ImageProcess::Render(Renderer&) {}
void ImageProcess::Frame() {}
