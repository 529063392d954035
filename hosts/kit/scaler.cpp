#include "hosts/kit/scaler.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace rt {

static_assert(kScreenW % 8 == 0);

Placement place(int window_w, int window_h, bool whole_only) {
  Placement p;
  p.scale = std::min(window_w / kScreenW, window_h / kScreenH);
  if (whole_only && p.scale >= 1) {
    p.w = kScreenW * p.scale;
    p.h = kScreenH * p.scale;
  } else {
    if (static_cast<int64_t>(window_w) * kScreenH <= static_cast<int64_t>(window_h) * kScreenW) {
      p.w = std::max(1, window_w);
      p.h = std::max(1, static_cast<int>(static_cast<int64_t>(window_w) * kScreenH / kScreenW));
    } else {
      p.h = std::max(1, window_h);
      p.w = std::max(1, static_cast<int>(static_cast<int64_t>(window_h) * kScreenW / kScreenH));
    }
    const bool whole = p.w % kScreenW == 0 && p.h == p.w / kScreenW * kScreenH;
    p.scale = whole ? p.w / kScreenW : 0;
  }
  p.x = std::max(0, (window_w - p.w) / 2);
  p.y = std::max(0, (window_h - p.h) / 2);
  return p;
}

Rect changed(const uint8_t* before, const uint8_t* after) {
  int y0 = kScreenH, y1 = -1, x0 = kScreenW, x1 = -1;
  for (int y = 0; y < kScreenH; ++y) {
    const uint8_t* a = before + static_cast<size_t>(y) * kScreenW;
    const uint8_t* b = after + static_cast<size_t>(y) * kScreenW;
    if (std::memcmp(a, b, kScreenW) == 0) continue;
    y0 = std::min(y0, y);
    y1 = y;
    // Eight pixels at a time from each end (kScreenW is a multiple of 8), then the
    // pixel itself: a present scans every changed row of the screen.
    int l = 0, r = kScreenW;
    while (std::memcmp(a + l, b + l, 8) == 0)
      l += 8;
    while (std::memcmp(a + r - 8, b + r - 8, 8) == 0)
      r -= 8;
    while (a[l] == b[l])
      ++l;
    --r;
    while (a[r] == b[r])
      --r;
    x0 = std::min(x0, l);
    x1 = std::max(x1, r);
  }
  if (y1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

namespace {

// The one place where the target's pixel size is chosen: f is called with
// std::integral_constant<int, B> for B bytes a pixel, so that each way of scaling
// is one template over the pixel size. Those stay out of line: inlined into the
// dispatch, their loops ran up to a fifth slower (bench/scaler_bench.cpp).
template <class F>
decltype(auto) by_pixel_size(int bytes, F&& f) {
  switch (bytes) {
    case 1:
      return f(std::integral_constant<int, 1>{});
    case 2:
      return f(std::integral_constant<int, 2>{});
    case 3:
      return f(std::integral_constant<int, 3>{});
    default:
      return f(std::integral_constant<int, 4>{});
  }
}

template <int B>
inline void put(uint8_t* at, uint32_t v) {
  if constexpr (B == 4) {
    std::memcpy(at, &v, 4);
  } else if constexpr (B == 2) {
    const auto v16 = static_cast<uint16_t>(v);
    std::memcpy(at, &v16, 2);
  } else if constexpr (B == 1) {
    *at = static_cast<uint8_t>(v);
  } else {
    // Three bytes: the low three of the value as it stands in memory.
    uint8_t b[4];
    std::memcpy(b, &v, 4);
    const bool little = b[0] == static_cast<uint8_t>(v);
    std::memcpy(at, little ? b : b + 1, 3);
  }
}

// Whole scales: each screen pixel a square of s x s.
template <int B>
[[gnu::noinline]] Rect scale_whole(const uint8_t* screen, Rect r, const Placement& p,
                                   const std::array<uint32_t, 16>& colours, const Target& t) {
  const int s = p.scale;
  const int x0 = std::max(r.x, (0 - p.x) / s), y0 = std::max(r.y, (0 - p.y) / s);
  const int x_end = std::min(r.x + r.w, (t.w - p.x + s - 1) / s);
  const int y_end = std::min(r.y + r.h, (t.h - p.y + s - 1) / s);
  if (x_end <= x0 || y_end <= y0) return {};
  const int out_x0 = p.x + x0 * s;
  const int out_w = std::min((x_end - x0) * s, t.w - out_x0);
  for (int y = y0; y < y_end; ++y) {
    const int out_y = p.y + y * s;
    uint8_t* row =
        t.pixels + static_cast<ptrdiff_t>(out_y) * t.pitch + static_cast<ptrdiff_t>(out_x0) * B;
    const uint8_t* src = screen + static_cast<size_t>(y) * kScreenW;
    uint8_t* o = row;
    uint8_t* const o_end = row + static_cast<ptrdiff_t>(out_w) * B;
    for (int x = x0; x < x_end; ++x) {
      const uint32_t c = colours[src[x] & 15];
      for (int k = 0; k < s && o < o_end; ++k, o += B)
        put<B>(o, c);
    }
    // The other rows of this screen row are copies of the first.
    for (int k = 1; k < s && out_y + k < t.h; ++k)
      std::memcpy(row + static_cast<ptrdiff_t>(k) * t.pitch, row, static_cast<size_t>(out_w) * B);
  }
  const int out_y0 = p.y + y0 * s;
  return {out_x0, out_y0, out_w, std::min((y_end - y0) * s, t.h - out_y0)};
}

// The output pixels, in the picture's own coordinates, whose area meets the screen's
// rectangle r, widened by `margin` on each side and clipped to the target.
Rect meeting(Rect r, const Placement& p, const Target& t, int margin) {
  const int x0 = std::max({0, r.x * p.w / kScreenW - margin, -p.x});
  const int y0 = std::max({0, r.y * p.h / kScreenH - margin, -p.y});
  const int x1 = std::min({p.w, ((r.x + r.w) * p.w + kScreenW - 1) / kScreenW + margin, t.w - p.x});
  const int y1 = std::min({p.h, ((r.y + r.h) * p.h + kScreenH - 1) / kScreenH + margin, t.h - p.y});
  return {x0, y0, x1 - x0, y1 - y0};
}

// What each output column (xs) and row (ys) takes from the screen, made again only
// when the picture's size changes.
template <class T>
struct Axes {
  int w = 0, h = 0;
  std::vector<T> xs, ys;
  const Axes& fit(const Placement& p, std::vector<T> (*make)(int, int)) {
    if (w != p.w || h != p.h) {
      xs = make(kScreenW, p.w);
      ys = make(kScreenH, p.h);
      w = p.w;
      h = p.h;
    }
    return *this;
  }
};

// The screen pixels that an output pixel covers along one axis, with the share of
// each, in units of 1/n of an output pixel (n = the screen's length on that axis):
// output pixel o of m covers [o * n / m, (o + 1) * n / m) of the screen.
struct Span {
  static constexpr int kMost = 8;  // a reduction to an eighth at most is averaged whole
  int first = 0, count = 0, sum = 0;
  int weight[kMost] = {};
};

std::vector<Span> spans(int n, int m) {
  std::vector<Span> out(static_cast<size_t>(m));
  for (int o = 0; o < m; ++o) {
    // Work in units of 1/m of a screen pixel: the output pixel is [o * n, (o + 1) * n).
    const int64_t a = static_cast<int64_t>(o) * n, b = a + n;
    Span& s = out[static_cast<size_t>(o)];
    s.first = static_cast<int>(a / m);
    for (int64_t i = s.first; i * m < b && s.count < Span::kMost; ++i) {
      const int64_t lo = std::max(a, i * m), hi = std::min(b, (i + 1) * m);
      s.weight[s.count] = static_cast<int>(hi - lo);
      s.sum += s.weight[s.count++];
    }
  }
  return out;
}

// Reduced pictures: each output pixel the average of the screen pixels it covers.
template <int B>
[[gnu::noinline]] Rect scale_reduced(const uint8_t* screen, Rect r, const Placement& p,
                                     const Colours& colours, const Target& t, Axes<Span>& axes) {
  const Rect o = meeting(r, p, t, 0);
  if (o.empty()) return {};
  const int ox0 = o.x, oy0 = o.y, ox1 = o.x + o.w, oy1 = o.y + o.h;
  const std::vector<Span>&xs = axes.fit(p, spans).xs, &ys = axes.ys;
  for (int oy = oy0; oy < oy1; ++oy) {
    const Span& sy = ys[static_cast<size_t>(oy)];
    uint8_t* o = t.pixels + static_cast<ptrdiff_t>(p.y + oy) * t.pitch +
                 static_cast<ptrdiff_t>(p.x + ox0) * B;
    for (int ox = ox0; ox < ox1; ++ox, o += B) {
      const Span& sx = xs[static_cast<size_t>(ox)];
      uint32_t red = 0, green = 0, blue = 0;
      for (int j = 0; j < sy.count; ++j) {
        const uint8_t* src = screen + static_cast<size_t>(sy.first + j) * kScreenW + sx.first;
        for (int i = 0; i < sx.count; ++i) {
          const uint32_t rgb = kPalette[src[i] & 15];
          const uint32_t w = static_cast<uint32_t>(sy.weight[j] * sx.weight[i]);
          red += (rgb >> 16 & 0xFF) * w;
          green += (rgb >> 8 & 0xFF) * w;
          blue += (rgb & 0xFF) * w;
        }
      }
      const uint32_t total = static_cast<uint32_t>(sy.sum * sx.sum);
      const uint32_t rgb = (red + total / 2) / total << 16 | (green + total / 2) / total << 8 |
                           (blue + total / 2) / total;
      put<B>(o, colours.map(colours.format, rgb));
    }
  }
  return {p.x + ox0, p.y + oy0, ox1 - ox0, oy1 - oy0};
}

// Enlargements to a size that is not a whole multiple: the screen as if scaled to
// the next whole multiple k, each screen pixel k x k, sampled at each device pixel's
// centre between the two nearest of those pixels. Inside a screen pixel that is its
// colour; only the device pixel on an edge mixes the two sides. Along each axis a
// device pixel takes one screen pixel, or two in shares: `share` is the first's, in
// 256ths (256: it alone).
struct Cover {
  int first = 0;
  uint32_t share = 256;
};

std::vector<Cover> covers(int n, int m) {
  const int64_t k = (m + n - 1) / n;
  std::vector<Cover> out(static_cast<size_t>(m));
  for (int o = 0; o < m; ++o) {
    // The centre, less half a pixel, on the k-times grid, in units of 1/(2m): q.
    const int64_t q = (2 * static_cast<int64_t>(o) + 1) * n * k - m;
    const int64_t j = q / (2 * m), frac = q % (2 * m);
    Cover& c = out[static_cast<size_t>(o)];
    c.first = static_cast<int>(j / k);
    const int second = static_cast<int>((j + 1) / k);
    if (second == c.first || second >= n) continue;
    c.share = static_cast<uint32_t>(((2 * m - frac) * 256 + m) / (2 * m));
    if (c.share == 0) {
      c.first = second;
      c.share = 256;
    }
  }
  return out;
}

// share/256 of a and the rest of b, byte by byte, rounded.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t share) {
  const uint32_t rest = 256 - share;
  const uint32_t even =
      ((a & 0x00FF00FFu) * share + (b & 0x00FF00FFu) * rest + 0x00800080u) >> 8 & 0x00FF00FFu;
  const uint32_t odd =
      ((a >> 8 & 0x00FF00FFu) * share + (b >> 8 & 0x00FF00FFu) * rest + 0x00800080u) & 0xFF00FF00u;
  return even | odd;
}

// A frame's rows under way: two screen rows across the device columns, each made
// once and kept while the rows below it need it (the nearest two), and their mix.
struct SharpRows {
  std::vector<uint32_t> upper, lower, mixed;
};

// Packed: the palette's pixel values mix as they stand. Otherwise the colours mix
// as 0xRRGGBB and each pixel is mapped to the target's format.
template <int B, bool Packed>
[[gnu::noinline]] Rect scale_sharp(const uint8_t* screen, Rect r, const Placement& p,
                                   const Colours& colours, const Target& t, Axes<Cover>& axes,
                                   SharpRows& rows) {
  // A device pixel next to the rectangle's may take a share of its edge pixels.
  const Rect o = meeting(r, p, t, 1);
  if (o.empty()) return {};
  const int ox0 = o.x, oy0 = o.y, ox1 = o.x + o.w, oy1 = o.y + o.h;
  const std::vector<Cover>&xs = axes.fit(p, covers).xs, &ys = axes.ys;
  const std::array<uint32_t, 16>& palette = Packed ? colours.palette : kPalette;
  const int n = ox1 - ox0;
  const size_t row_bytes = static_cast<size_t>(n) * B;
  const auto row_at = [&](int oy) {
    return t.pixels + static_cast<ptrdiff_t>(p.y + oy) * t.pitch +
           static_cast<ptrdiff_t>(p.x + ox0) * B;
  };
  std::vector<uint32_t>&upper = rows.upper, &lower = rows.lower, &mixed = rows.mixed;
  upper.resize(static_cast<size_t>(n));
  lower.resize(static_cast<size_t>(n));
  int upper_row = -1, lower_row = -1;
  const auto across = [&](int y, std::vector<uint32_t>& out) {
    const uint8_t* src = screen + static_cast<size_t>(y) * kScreenW;
    const Cover* c = xs.data() + ox0;
    for (int i = 0; i < n; ++i) {
      // With share 256 the mix is the first pixel's value exactly; the second is
      // then the first again, never past the row's end.
      const int second = c[i].first + (c[i].share != 256);
      out[static_cast<size_t>(i)] =
          mix(palette[src[c[i].first] & 15], palette[src[second] & 15], c[i].share);
    }
  };
  const auto row_of = [&](int y) -> const std::vector<uint32_t>& {
    if (upper_row == y) return upper;
    if (lower_row == y) return lower;
    // The rows go down the screen: the one further up is no longer needed.
    std::vector<uint32_t>& into = upper_row < lower_row ? upper : lower;
    across(y, into);
    (&into == &upper ? upper_row : lower_row) = y;
    return into;
  };
  const auto put_row = [&](uint8_t* out, const uint32_t* v) {
    if constexpr (Packed) {
      std::memcpy(out, v, row_bytes);
    } else {
      for (int i = 0; i < n; ++i)
        put<B>(out + static_cast<ptrdiff_t>(i) * B, colours.map(colours.format, v[i]));
    }
  };
  mixed.resize(static_cast<size_t>(n));
  for (int oy = oy0; oy < oy1; ++oy) {
    const Cover& cy = ys[static_cast<size_t>(oy)];
    uint8_t* out = row_at(oy);
    // Most rows are copies of the one above: the same screen row alone.
    if (oy > oy0 && cy.share == 256) {
      const Cover& above = ys[static_cast<size_t>(oy - 1)];
      if (above.share == 256 && above.first == cy.first) {
        std::memcpy(out, row_at(oy - 1), row_bytes);
        continue;
      }
    }
    const std::vector<uint32_t>& top = row_of(cy.first);
    if (cy.share == 256) {
      put_row(out, top.data());
      continue;
    }
    const std::vector<uint32_t>& bottom = row_of(cy.first + 1);
    for (int i = 0; i < n; ++i)
      mixed[static_cast<size_t>(i)] =
          mix(top[static_cast<size_t>(i)], bottom[static_cast<size_t>(i)], cy.share);
    put_row(out, mixed.data());
  }
  return {p.x + ox0, p.y + oy0, ox1 - ox0, oy1 - oy0};
}

}  // namespace

struct Scaler::Kept {
  Axes<Span> spans;
  Axes<Cover> covers;
  SharpRows rows;
};

Scaler::Scaler() : kept_(std::make_unique<Kept>()) {}
Scaler::~Scaler() = default;
Scaler::Scaler(Scaler&&) noexcept = default;
Scaler& Scaler::operator=(Scaler&&) noexcept = default;

Rect Scaler::scale_into(const uint8_t* screen, Rect r, const Placement& p, const Colours& colours,
                        const Target& t) {
  if (r.empty()) return {};
  return by_pixel_size(t.bytes, [&](auto bytes) -> Rect {
    constexpr int B = decltype(bytes)::value;
    if (p.scale == 0 && p.w >= kScreenW && p.h >= kScreenH) {
      if constexpr (B == 4) {
        if (colours.packed)
          return scale_sharp<4, true>(screen, r, p, colours, t, kept_->covers, kept_->rows);
      }
      if (!colours.map) return {};
      return scale_sharp<B, false>(screen, r, p, colours, t, kept_->covers, kept_->rows);
    }
    if (p.scale == 0) {
      if (!colours.map) return {};
      return scale_reduced<B>(screen, r, p, colours, t, kept_->spans);
    }
    return scale_whole<B>(screen, r, p, colours.palette, t);
  });
}

void put_block(const uint8_t* pixels, int w, int h, int x, int y, int scale, const Colours& colours,
               const Target& t) {
  by_pixel_size(t.bytes, [&](auto bytes) {
    constexpr int B = decltype(bytes)::value;
    for (int py = 0; py < h * scale; ++py) {
      const int ty = y + py;
      if (ty < 0 || ty >= t.h) continue;
      const uint8_t* src = pixels + static_cast<size_t>(py / scale) * w;
      for (int px = 0; px < w * scale; ++px) {
        const int tx = x + px;
        if (tx < 0 || tx >= t.w) continue;
        put<B>(t.pixels + static_cast<ptrdiff_t>(ty) * t.pitch + static_cast<ptrdiff_t>(tx) * B,
               colours.palette[src[px / scale] & 15]);
      }
    }
  });
}

}  // namespace rt
