/*
 * Copies part of an X window into a PNG file and works out its mean brightness on the way. The
 * area is cut to the window and the screen, fetched as one image, and turned pixel by pixel into
 * 8-bit red, green and blue with the shifts and widths that ChannelOf reads from the colour masks.
 * Every early way out returns -1, and what was allocated by then is freed first.
 */
#include "common/ui/toolkit/automation/x_window_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstddef>

namespace qrv::toolkit {
namespace {

// Where one colour sits in a pixel of the window's visual.
struct Channel {
  unsigned long mask = 0;
  int shift = 0;
  int bits = 0;
};

// Counts the zeros below the mask and then its run of ones: 0xf800 gives shift 11 and bits 5. An
// empty mask returns early, as the first loop would never end on it.
Channel ChannelOf(unsigned long mask) {
  Channel channel{mask, 0, 0};
  if (!mask) return channel;
  while (!(mask & 1ul)) {
    mask >>= 1;
    ++channel.shift;
  }
  while (mask & 1ul) {
    mask >>= 1;
    ++channel.bits;
  }
  return channel;
}

// The colour's value scaled to 0..255.
unsigned char ValueOf(unsigned long pixel, const Channel& channel) {
  if (!channel.bits) return 0;
  const unsigned long value = (pixel & channel.mask) >> channel.shift;
  // Wide channels drop their low bits: 1023 of 10 bits becomes 255.
  if (channel.bits >= 8) return static_cast<unsigned char>(value >> (channel.bits - 8));
  // Narrow ones are stretched so that the largest value reaches 255: of 5 bits, 31 gives 255 and
  // 16 gives 131.
  return static_cast<unsigned char>(value * 255 / ((1ul << channel.bits) - 1));
}

}  // namespace

double WriteXWindowImage(_XDisplay* display, unsigned long window, const ScreenRect& area, const std::string& path) {
  XWindowAttributes shown;
  // The server refuses to read an image from a window that is not viewable, which includes one
  // whose parent is unmapped.
  if (!XGetWindowAttributes(display, window, &shown) || shown.map_state != IsViewable) return -1;
  XWindowAttributes screen;
  if (!XGetWindowAttributes(display, shown.root, &screen)) return -1;
  int originX = 0, originY = 0;
  Window child = 0;
  if (!XTranslateCoordinates(display, window, shown.root, 0, 0, &originX, &originY, &child)) return -1;
  // A window reaching past the screen's edge cannot be read there.
  const int left = std::max({area.x, originX, 0});
  const int top = std::max({area.y, originY, 0});
  // A window at x -20, 300 wide, and an area from 0 to 100 give left 0 and right 100 on a wider
  // screen; the image is then read from 20 in the window's own coordinates.
  const int right = std::min({area.x + area.width, originX + shown.width, screen.width});
  const int bottom = std::min({area.y + area.height, originY + shown.height, screen.height});
  if (right <= left || bottom <= top) return -1;
  const int width = right - left, height = bottom - top;
  XImage* image =
      XGetImage(display, window, left - originX, top - originY, width, height, AllPlanes, ZPixmap);
  if (!image) return -1;
  const Visual* visual = shown.visual;
  // An image can come without masks of its own; the window's visual then supplies them.
  const Channel red = ChannelOf(image->red_mask ? image->red_mask : visual->red_mask);
  const Channel green = ChannelOf(image->green_mask ? image->green_mask : visual->green_mask);
  const Channel blue = ChannelOf(image->blue_mask ? image->blue_mask : visual->blue_mask);
  GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
  if (!picture) {
    XDestroyImage(image);
    return -1;
  }
  guchar* pixels = gdk_pixbuf_get_pixels(picture);
  // Rows may be padded, so the next one starts a stride further on, not 3 * width.
  const int stride = gdk_pixbuf_get_rowstride(picture);
  double sum = 0;
  for (int y = 0; y < height; ++y) {
    guchar* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      row[3 * x] = ValueOf(pixel, red);
      row[3 * x + 1] = ValueOf(pixel, green);
      row[3 * x + 2] = ValueOf(pixel, blue);
      sum += row[3 * x] + row[3 * x + 1] + row[3 * x + 2];
    }
  }
  XDestroyImage(image);
  GError* error = nullptr;
  const bool saved = gdk_pixbuf_save(picture, path.c_str(), "png", &error, nullptr);
  if (error) g_error_free(error);
  g_object_unref(picture);
  // Three channels of up to 255 per pixel: an all-white picture gives exactly 1.
  return saved ? sum / (3.0 * 255.0 * width * height) : -1;
}

}  // namespace qrv::toolkit
