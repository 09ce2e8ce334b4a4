#pragma once

// The maker's addresses, fixed when the program is built (CMake cache variables
// ORVELLA_WEBSITE_ADDRESS, ORVELLA_DOWNLOAD_PAGE_ADDRESS, ORVELLA_DOWNLOAD_FILE_ADDRESS and
// ORVELLA_CONTACT_MAIL) and filled once at program start.

#include <string>

struct TProductInfo {
  std::string WebSiteAddress;       // the program's web page (Help menu)
  std::string DownloadPageAddress;  // the page a new version is downloaded from
  // Host name and path without scheme of the current version's archive; the update check splits
  // it at the first "/" into host and path.
  std::string DownloadFileAddress;
};

void FillProductInfo();
const TProductInfo& ProductInfo();

// The maker's contact mailbox, opened as a "mailto:" link by the Help menu.
std::string ContactMailAddress();
