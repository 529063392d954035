/*
 * Turns a screen of palette indices into PNG bytes in memory and stores bytes on disk under a free
 * number. encode_png gives encode_into a memory stream to fill and copies the result out before
 * that stream is released. Encoding and writing are separate steps, so a failed encode leaves no
 * file behind. Failures come back as empty results, and write_numbered_file adds a Win32 error
 * code.
 */
#include "hosts/win32/win32_png.h"

#include <shlobj.h>
#include <wincodec.h>

#include <cstdio>

#include "hosts/kit/numbered_file.h"
#include "hosts/win32/wide.h"
#include "runtime/screen.h"

namespace rt {

namespace {

// Releases a COM interface when it goes out of scope.
template <class T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
  // Gives creation calls the place to store the pointer. Use it once per object, since a pointer
  // already held would be overwritten without a Release.
  T** out() { return &p; }
  T* operator->() const { return p; }
};

bool encode_into(IStream* target, const uint8_t* pixels) {
  Com<IWICImagingFactory> factory;
  Com<IWICStream> stream;
  Com<IWICBitmapEncoder> encoder;
  Com<IWICBitmapFrameEncode> frame;
  Com<IWICPalette> palette;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out()))))
    return false;
  WICColor colours[16];
  // WIC colours carry alpha in the top byte, so it is set to opaque: 0x0000AA would become
  // 0xFF0000AA.
  for (size_t i = 0; i < 16; ++i)
    colours[i] = 0xFF000000u | kPalette[i];
  // SetPixelFormat writes back the format the encoder settled on, hence a variable that is checked
  // afterwards.
  WICPixelFormatGUID format = GUID_WICPixelFormat8bppIndexed;
  if (FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromIStream(target)) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
      FAILED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.out(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(kScreenW, kScreenH)) || FAILED(frame->SetPixelFormat(&format)))
    return false;
  // An encoder that would store another format would change the colours' numbers.
  if (!IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed)) return false;
  if (FAILED(factory->CreatePalette(palette.out())) ||
      FAILED(palette->InitializeCustom(colours, 16)) || FAILED(frame->SetPalette(palette.p)))
    return false;
  // One byte a pixel makes the stride equal to the width. The frame must be committed before the
  // encoder, which then completes the file.
  return SUCCEEDED(frame->WritePixels(kScreenH, kScreenW, kScreenW * kScreenH,
                                      const_cast<BYTE*>(pixels))) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

std::vector<uint8_t> encode_png(const uint8_t* pixels) {
  Com<IStream> memory;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, memory.out()))) return {};
  if (!encode_into(memory.p, pixels)) return {};
  HGLOBAL block = nullptr;
  STATSTG stat{};
  // The size comes from Stat because the memory block can be larger than the data written to it.
  if (FAILED(GetHGlobalFromStream(memory.p, &block)) ||
      FAILED(memory->Stat(&stat, STATFLAG_NONAME)))
    return {};
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
  if (!bytes) return {};
  std::vector<uint8_t> out(bytes, bytes + stat.cbSize.QuadPart);
  GlobalUnlock(block);
  return out;
}

std::wstring write_numbered_file(const std::wstring& folder, const std::wstring& prefix,
                                 const std::vector<uint8_t>& bytes, DWORD& error) {
  error = 0;
  bool all_taken = false;
  const std::string name = write_numbered(
      narrow(prefix),
      [&](const std::string& n) {
        const std::wstring path = folder + L"\\" + widen(n);
        // CREATE_NEW: the number is taken by whoever creates the file first.
        HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE) {
          error = GetLastError();
          return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? Created::kTaken
                                                                             : Created::kFailed;
        }
        DWORD written = 0;
        const bool ok =
            WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size();
        // Success also clears the code that a taken number left: if the first name exists and the
        // second is written, error ends as 0.
        error = ok ? 0 : GetLastError();
        CloseHandle(f);
        if (ok) return Created::kWritten;
        // A part-written file is removed so that it does not hold the number. The handle is closed
        // first, because it was opened without sharing and would block the delete.
        DeleteFileW(path.c_str());
        return Created::kFailed;
      },
      all_taken);
  if (all_taken) error = ERROR_FILE_EXISTS;
  return name.empty() ? L"" : folder + L"\\" + widen(name);
}

std::wstring pictures_folder() {
  PWSTR path = nullptr;
  std::wstring out;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Pictures, 0, nullptr, &path))) out = path;
  // The path is freed whether or not the call succeeded; a null pointer is accepted here.
  CoTaskMemFree(path);
  return out;
}

}  // namespace rt
