// The screenshot's file: the palette numbers themselves through WIC, and numbers
// that never replace a file.
#include "hosts/win32/win32_png.h"

#include <gtest/gtest.h>
#include <wincodec.h>

#include <algorithm>
#include <string>

#include "runtime/screen.h"

namespace {

// WIC objects are made through COM, which has to be initialised on the calling thread first. The
// destructor also runs when an ASSERT leaves the test early.
struct ComScope {
  ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComScope() { CoUninitialize(); }
};

// Gives each run an empty folder of its own, so that files left by another run cannot shift the
// numbers a test expects. The caller removes it.
std::wstring temp_folder() {
  wchar_t base[MAX_PATH], path[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  // With 0 as the number, Windows picks an unused name and creates an empty file under it. That
  // file has to go before a folder can take the same name.
  GetTempFileNameW(base, L"sf", 0, path);
  DeleteFileW(path);
  CreateDirectoryW(path, nullptr);
  return path;
}

TEST(Win32Png, DecodesToTheSamePaletteNumbersAndColours) {
  ComScope com;
  rt::Screen s;
  // Diagonal cells 7 wide and 5 high, using all 16 numbers: x = 20, y = 12 gives 2 + 2 = 4. The
  // odd width puts colour changes at both odd and even x, so pixels swapped in pairs would show.
  for (int y = 0; y < rt::kScreenH; ++y)
    for (int x = 0; x < rt::kScreenW; ++x)
      s.set(x, y, static_cast<uint8_t>((x / 7 + y / 5) % 16));
  const std::vector<uint8_t> png = rt::encode_png(s.data());
  // A PNG signature alone takes 8 bytes; anything longer is left for the decoder to judge.
  ASSERT_GT(png.size(), 8u);

  IWICImagingFactory* factory = nullptr;
  ASSERT_TRUE(
      SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))));
  IWICStream* stream = nullptr;
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* frame = nullptr;
  IWICPalette* palette = nullptr;
  ASSERT_TRUE(SUCCEEDED(factory->CreateStream(&stream)));
  // The stream reads from png's own memory, so the vector has to stay unchanged until the stream
  // is released.
  ASSERT_TRUE(SUCCEEDED(
      stream->InitializeFromMemory(const_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size()))));
  ASSERT_TRUE(SUCCEEDED(
      factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)));
  ASSERT_TRUE(SUCCEEDED(decoder->GetFrame(0, &frame)));
  UINT w = 0, h = 0;
  frame->GetSize(&w, &h);
  EXPECT_EQ(w, static_cast<UINT>(rt::kScreenW));
  EXPECT_EQ(h, static_cast<UINT>(rt::kScreenH));
  WICPixelFormatGUID format;
  frame->GetPixelFormat(&format);
  // One byte a pixel is what lets the copy below use a stride of kScreenW and be compared directly
  // with the screen's numbers.
  EXPECT_TRUE(IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed));
  std::vector<BYTE> pixels(static_cast<size_t>(rt::kScreenW) * rt::kScreenH);
  ASSERT_TRUE(SUCCEEDED(
      frame->CopyPixels(nullptr, rt::kScreenW, static_cast<UINT>(pixels.size()), pixels.data())));
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), s.data()));
  ASSERT_TRUE(SUCCEEDED(factory->CreatePalette(&palette)));
  ASSERT_TRUE(SUCCEEDED(frame->CopyPalette(palette)));
  WICColor colours[256];
  UINT n = 0;
  palette->GetColors(256, colours, &n);
  // The palette may hold more than 16 entries, but fewer would leave the loop below reading
  // colours that were never filled in.
  ASSERT_GE(n, 16u);
  // The mask drops the alpha byte of a WICColor, which rt::kPalette is not compared on.
  for (size_t i = 0; i < 16; ++i)
    EXPECT_EQ(colours[i] & 0xFFFFFFu, rt::kPalette[i]) << i;
  palette->Release();
  frame->Release();
  decoder->Release();
  stream->Release();
  factory->Release();
}

TEST(Win32Png, NumberedFilesNeverReplaceOne) {
  const std::wstring folder = temp_folder();
  const std::vector<uint8_t> bytes = {1, 2, 3};
  // A file that is there already keeps its number and its content.
  const std::wstring taken = folder + L"\\similar-figures-002.png";
  // Created empty, so that its size of 0 later shows that nobody wrote the three bytes into it.
  HANDLE f = CreateFileW(taken.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  // Closed before the calls below, so that they meet a file that merely exists and not one held
  // open without sharing.
  CloseHandle(f);
  DWORD error = 0;
  EXPECT_EQ(rt::write_numbered_file(folder, L"similar-figures", bytes, error),
            folder + L"\\similar-figures-001.png");
  // The first call took 001 and 002 was there before, so the same request now has to pass over
  // both.
  EXPECT_EQ(rt::write_numbered_file(folder, L"similar-figures", bytes, error),
            folder + L"\\similar-figures-003.png");
  WIN32_FILE_ATTRIBUTE_DATA a;
  ASSERT_TRUE(GetFileAttributesExW(taken.c_str(), GetFileExInfoStandard, &a));
  EXPECT_EQ(a.nFileSizeLow, 0u);
  ASSERT_TRUE(GetFileAttributesExW((folder + L"\\similar-figures-003.png").c_str(),
                                   GetFileExInfoStandard, &a));
  EXPECT_EQ(a.nFileSizeLow, 3u);

  // A folder that does not exist gives an empty name and an error code, not an endless search for
  // a free number.
  EXPECT_EQ(rt::write_numbered_file(folder + L"\\missing", L"similar-figures", bytes, error), L"");
  EXPECT_NE(error, 0u);
  for (const wchar_t* n : {L"001", L"002", L"003"})
    DeleteFileW((folder + L"\\similar-figures-" + n + L".png").c_str());
  // Removes only an empty folder, hence the files go first.
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
