// The litehtml container of the web view: fonts through SDL_ttf, images from data: addresses or our HTTP client,
// and drawing into an SDL surface in software. Scripts never run: litehtml has no script engine and we add none.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <litehtml/litehtml.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace runtime {

class HttpClient;
class HttpRequest;

class WebViewCanvas : public litehtml::document_container {
 public:
  // What a page can make the view do: images fetched over the network per page, and the largest picture side
  // decoded (PNG and JPEG only).
  static constexpr int32_t kMaxImageFetches = 16;
  static constexpr uint32_t kMaxImageSide = 2048;

  // `http` may be null (images from the network are then skipped); `onLink` gets every clicked link's address.
  WebViewCanvas(HttpClient* http, std::function<void(const std::string&)> onLink);
  virtual ~WebViewCanvas();
  WebViewCanvas(const WebViewCanvas&) = delete;
  WebViewCanvas& operator=(const WebViewCanvas&) = delete;

  void SetViewport(int32_t width, int32_t height, int32_t dpi);
  void SetTarget(SDL_Surface* target) { target_ = target; }
  // True once an image arrived since the last call: the page must be laid out and drawn again.
  bool PollImages();
  void DropImages();

  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr hFont) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override;
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool root) override;
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  // Style sheets are never fetched: a banner carries its styles inline.
  void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                    const litehtml::string_map& attributes,
                                                    const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

 private:
  struct Font {
    TTF_Font* font = nullptr;
    int size = 16;
    unsigned decoration = 0;
  };
  struct Image {
    SDL_Surface* surface = nullptr;
    std::shared_ptr<HttpRequest> request;
  };

  void FillBlended(const SDL_Rect& rect, SDL_Color color);
  void ApplyClip();
  static SDL_Surface* DecodeImage(const std::string& bytes);

  HttpClient* http_;
  std::function<void(const std::string&)> onLink_;
  SDL_Surface* target_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t dpi_ = 160;
  bool ownsTtf_ = false;
  std::string regularPath_;
  std::string boldPath_;
  std::vector<Font> fonts_;
  std::map<std::string, Image> images_;
  int32_t fetches_ = 0;  // network images asked for by the current page
  std::vector<SDL_Rect> clips_;
};

}  // namespace runtime
