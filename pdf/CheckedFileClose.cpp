/*
 * Returns false for a failed write, flush or close. The close runs even after a failed flush.
 */
#include "pdf/CheckedFileClose.h"

#include <cstdio>

bool CloseFileChecked(wxFFile& file)
{
    if (!file.IsOpened())
        return false;
    bool ok = std::fflush(file.fp()) == 0 && !std::ferror(file.fp());
    ok = std::fclose(file.Detach()) == 0 && ok;
    return ok;
}
