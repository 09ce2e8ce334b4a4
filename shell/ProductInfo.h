// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The maker's addresses, fixed when the program is built (CMake cache variables
// ORVELLA_WEBSITE_ADDRESS, ORVELLA_DOWNLOAD_PAGE_ADDRESS, ORVELLA_UPDATE_CHECK_ADDRESS,
// ORVELLA_CONTACT_MAIL and ORVELLA_AUDIO_SITE_ADDRESS) and filled once at program start.

#include <string>

struct TProductInfo {
  std::string WebSiteAddress;       // the program's web page (Help menu)
  std::string DownloadPageAddress;  // the page a new version is downloaded from
  // Host name and path of the current version's archive; the update check splits it at the first
  // "/" into host and path. Empty (as built by default): no check. $ORVELLA_DOWNLOAD_FILE_ADDRESS,
  // when set, takes the place of the built address for the run.
  std::string DownloadFileAddress;
};

void FillProductInfo();
const TProductInfo& ProductInfo();

// The maker's contact mailbox, opened as a "mailto:" link by the Help menu.
std::string ContactMailAddress();

// The web site of the audio Bible's recordings as built; settings key "AudioSite" in section
// "MainWindow" takes its place. Empty: recordings are not fetched.
std::string AudioSiteAddress();
