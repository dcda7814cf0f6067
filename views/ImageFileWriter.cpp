/*
 * Encodes the image in memory in the format ImageSaveFormatFor picks, then writes the bytes
 * through TextFileWriter. A failed encoding, open, write or finish returns false.
 */
#include "views/ImageFileWriter.h"

#include "fileio/FileMessages.h"
#include "fileio/TextFileWriter.h"
#include "views/ImageSaveFormat.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include <vector>

bool WriteImageFile(const wxImage& image, const wxString& fileName)
{
    const ImageSaveFormat format = ImageSaveFormatFor(fileName);
    wxMemoryOutputStream encoded;
    bool ok;
    {
        wxLogNull quiet; // the encoder's own messages name no file
        ok = image.IsOk() && image.SaveFile(encoded, format.type);
    }
    if (!ok)
    {
        // The message names format.path, the name with any appended ".png".
        FileWriteErrorMessage(format.path);
        return false;
    }
    TextFileWriter out(format.path);
    if (!out.IsOpened())
        return false;
    // The stream's bytes are copied into one contiguous buffer for a single write.
    std::vector<char> bytes(encoded.GetLength());
    encoded.CopyTo(bytes.data(), bytes.size());
    out.Write(bytes.data(), bytes.size());
    // Finish decides the result, so a failed flush or close still reports false.
    return out.Finish();
}
