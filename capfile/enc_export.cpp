/*
 * Fills the frame table first, because WriteEncFile receives only a name, then writes directly or
 * opens a dialog on folder.
 */
#include "capfile/enc_writer.h"
#include "capfile/encio.h"
#include "capfile/frm_enc.h"

void ExportToSnifferENC(const EncFrame_T* frames, int32_t count, bool direct, std::string file,
                        std::string folder) {
  encio::frame_table().fill(frames, count);
  if (direct) {
    encio::WriteEncFile(file);
    return;
  }
  TfrmEnc dialog;
  dialog.BrowseFolder = QString::fromLocal8Bit(folder);
  dialog.exec();
}
