/*
 * Clears and prints the run-time fields; neither Save nor Read in the class carries them, so Reset
 * is what returns them to their defaults.
 */
#include "storage/records/PayloadUploader.h"

#include "storage/records/RecordText.h"

void PayloadUploader::Reset()
{
    DownloadInProgress = false;
    DoUpdate = false;
    TimeoutTimer = 0;
    SaveOccured = false;
    Retry = false;
}

std::string PayloadUploader::PrintState()
{
    std::string out = RecordText::DebugBanner("PayLoadUploader");
    // Written by hand because RecordText::Line begins with a newline, and the banner already ends
    // in a blank line.
    out += "DownloadInProgress,";
    out += ElementText(DownloadInProgress);
    RecordText::Line(out, "DoUpdate", ElementText(DoUpdate));
    RecordText::Line(out, "TimeoutTimer", ElementText(TimeoutTimer));
    RecordText::Line(out, "SaveOccured", ElementText(SaveOccured));
    RecordText::Line(out, "Retry", ElementText(Retry));
    out += '\n';
    return out;
}
