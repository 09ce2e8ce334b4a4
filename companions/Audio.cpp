// SPDX-License-Identifier: GPL-2.0-or-later
#include "Audio.h"

#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <system_error>

#include "Application.h"
#include "BibleUnit.h"
#include "CaptUtils.h"
#include "FileDownload.h"
#include "FileRoutines.h"
#include "LogoForm.h"
#include "MediaPlayer.h"
#include "MessageBoxes.h"
#include "MessageDialogs.h"
#include "ProgramFolders.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "Settings.h"

namespace {

// How long "Done" stays in the progress label after a fetch.
constexpr int DoneShownFor = 1500;

std::string WithSlash(std::string folder) {
  // An empty folder stays empty; any other folder ends in exactly one added '/' when it lacked
  // one.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

TAudioBible::TAudioBible(TAudioHost& host, TLogoForm1& splash)
    : host_(host),
      splash_(splash),
      player_(splash.Player()),
      download_(std::make_unique<TFileDownload>()) {
  connect(splash_.Timer1, &QTimer::timeout, this, &TAudioBible::Timer1Timer);
  // The progress label shows the count of bytes received so far as plain digits.
  download_->OnProgress = [this](int64_t received) {
    host_.ShowProgress(QString::number(received));
  };
  download_->OnFinished = [this](bool complete) { FetchFinished(complete); };
}

TAudioBible::~TAudioBible() {
  // The notification is cleared because the player can call back into this object after it is
  // gone.
  if (player_.OnNotify) player_.OnNotify = nullptr;
}

std::string TAudioBible::AudioFolder() const {
  return AudioPath.empty() ? UserDataDir() + "Audio/" : WithSlash(AudioPath);
}

std::string TAudioBible::MarksFile() {
  return UserFile("Audio/AudioMrk.bin");
}

bool TAudioBible::SpeechButtonDown() const {
  return host_.SpeechButtonDown();
}

bool TAudioBible::Fetching() const {
  return download_->Running();
}

void TAudioBible::StopPlayback() {
  // While the splash window is visible, the splash's own playback is left running.
  if (splash_.isVisible()) return;
  splash_.Timer1->stop();
  player_.OnNotify = nullptr;
  if (player_.Mode() == TPlayerMode::Playing) player_.Stop();
}

void TAudioBible::PlayCurrentVerse() {
  // While a recording is on its way, the verse plays when it has come.
  if (!host_.SpeechButtonDown() || splash_.isVisible() || Fetching()) return;
  const std::optional<TTarget> target = CurrentTarget();
  if (!target) return;
  // The lookup order is the folder name, then the web name, then the file last located or fetched;
  // only after all three fail is the user asked.
  std::optional<std::string> file = FindRecording(target->Names);
  if (!file) file = LocateRecording(target->Names);
  if (!file) return;
  if (!OpenChapter(*file, *target)) {
    ReleaseSpeechButton();
    return;
  }
  // The play starts on Timer1's timeout rather than here, so a StopPlayback that comes first stops
  // the timer and the play never begins.
  PendingRange = VersePlayRange(VerseMarks, AudioVerse, AuthoringMode, AudioLength);
  if (AuthoringMode) host_.ShowPosition(PendingRange.From);
  splash_.Timer1->start();
}

TBible* TAudioBible::OpenAudioBible() {
  // The open version is cached. A failed open leaves it null, so the next call tries again.
  if (audioBible_ == nullptr) audioBible_ = OpenedVersions().Open(AudioVersionNo);
  return audioBible_;
}

std::optional<TAudioBible::TTarget> TAudioBible::CurrentTarget() {
  TBible* bible = OpenAudioBible();
  if (bible == nullptr) {
    ReleaseSpeechButton();
    ShowMessageText(MessageText("BibleNotFound"));
    return std::nullopt;
  }
  const TVerseRef standard = SplitStandardIndex(GlVIndex);
  // A standard book outside the known range plays nothing and shows no message.
  if (standard.Book < 1 || standard.Book > StandardBookCount) return std::nullopt;
  int chapter = standard.Chapter;
  int verse = standard.Verse;
  // Chapter and verse are converted in place to the audio version's numbering before the file
  // names are formed.
  bible->ToVersionVerse(standard.Book, chapter, verse);
  const int position = bible->BookPosition[static_cast<size_t>(standard.Book)];
  const std::optional<TAudioFileNames> names = AudioFileNames(position, chapter);
  if (position == 0 || !names) return std::nullopt;
  AudioBook = position;
  AudioChapter = chapter;
  AudioVerse = verse;
  const std::vector<uint8_t>& sizes = bible->Books[static_cast<size_t>(standard.Book)].ChapterSizes;
  // When the chapter lies beyond ChapterSizes, the verse count is 0.
  const int verseCount =
      static_cast<size_t>(chapter) <= sizes.size() ? sizes[static_cast<size_t>(chapter) - 1] : 0;
  return TTarget{*names, standard.Verse, verseCount};
}

std::optional<std::string> TAudioBible::FindRecording(const TAudioFileNames& names) const {
  const std::string folder = AudioFolder();
  for (const std::string& file : {folder + names.FolderFile(), folder + names.WebFile})
    if (RegularFileExists(file)) return file;
  // The located file counts only for the same chapter's names and only while it still exists.
  if (located_ && located_->Names == names && RegularFileExists(located_->File))
    return located_->File;
  return std::nullopt;
}

std::optional<std::string> TAudioBible::LocateRecording(const TAudioFileNames& names) {
  const std::string folder = AudioFolder();
  std::optional<std::string> chosen = host_.ChooseRecording(names.WebFile, folder);
  // An empty name from the dialog is treated like a cancel.
  if (chosen && chosen->empty()) chosen.reset();
  if (chosen && RegularFileExists(*chosen)) {
    Located(*chosen, names);
    return chosen;
  }
  // A name typed in the dialog is fetched under that name; after a cancel, the web name.
  const std::string target = chosen ? *chosen : folder + names.WebFile;
  if (OfferFetch(target)) {
    // fetching_ records which chapter the download is for, so that FetchFinished can register the
    // file once it has arrived.
    fetching_ = TLocated{names, target};
  } else {
    ReleaseSpeechButton();
  }
  return std::nullopt;
}

bool TAudioBible::OfferFetch(const std::string& target) {
  if (SiteAddress.empty()) return false;
  if (!AskYesNo(MessageText("BibliataAudio"), 0)) return false;
  const std::filesystem::path path(target);
  std::error_code ignored;
  // Directory errors are ignored here; if the folder could not be made, Start fails and the offer
  // is withdrawn.
  std::filesystem::create_directories(path.parent_path(), ignored);
  // The URL is the site address followed by the percent-encoded file name, so a space in the name
  // becomes "%20".
  const QUrl address(Utf8Text(SiteAddress) + QString::fromLatin1(QUrl::toPercentEncoding(
                                                 Utf8Text(path.filename().string()))));
  host_.ShowProgress(QStringLiteral("0"));
  if (!download_->Start(address, target, ApplicationTitle())) {
    host_.HideProgress();
    return false;
  }
  return true;
}

void TAudioBible::FetchFinished(bool complete) {
  // The pending fetch is used up whether it completed or not. A failure, or a finish after
  // SpeechReleased, only hides the label and releases the button.
  const std::optional<TLocated> fetched = std::move(fetching_);
  fetching_.reset();
  if (!complete || !fetched) {
    host_.HideProgress();
    ReleaseSpeechButton();
    return;
  }
  host_.ShowProgress(QStringLiteral("Done"));
  // "Done" is hidden after 1500 ms, unless another fetch has started in the meantime.
  QTimer::singleShot(DoneShownFor, this, [this] {
    if (!Fetching()) host_.HideProgress();
  });
  Located(fetched->File, fetched->Names);
  // Replaying now finds the file, either by name in the folder or through located_.
  PlayCurrentVerse();
}

void TAudioBible::Located(const std::string& file, const TAudioFileNames& names) {
  located_ = TLocated{names, file};
  // A file of the book folders names the folder above them; any other its own folder.
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  // For a file A/B/F where F equals names.File, AudioPath becomes "A/"; for any other file it
  // becomes "A/B/".
  const bool bookFolder = std::filesystem::path(file).filename() == names.File;
  AudioPath = WithSlash((bookFolder ? folder.parent_path() : folder).string());
}

void TAudioBible::SpeechReleased() {
  if (!Fetching()) return;
  download_->Cancel();
  fetching_.reset();
  host_.HideProgress();
}

bool TAudioBible::OpenChapter(const std::string& file, const TTarget& target) {
  // Reopening the same file keeps the current marks and length as they are.
  if (player_.FileName() == file) return true;
  // Changed marks of the previous chapter are written before ChapterBase and VerseMarks are
  // replaced.
  if (MarksModified) SaveMarks();
  if (player_.Mode() == TPlayerMode::Stopped) player_.Close();
  if (!player_.Open(file)) return false;
  AudioLength = player_.Length();
  // For example, GlVIndex 1000 at standard verse 5 gives a ChapterBase of 995, so verse v has the
  // standard index 995 + v.
  ChapterBase = GlVIndex - target.StandardVerse;
  LoadMarks(target.VerseCount);
  return true;
}

void TAudioBible::LoadMarks(int verseCount) {
  try {
    VerseMarks = ReadChapterMarks(MarksFile(), ChapterBase, verseCount);
  } catch (...) {
    // An unreadable marks file is as good as none: the marks are estimated.
    VerseMarks = ReadChapterMarks(std::string(), ChapterBase, verseCount);
  }
  MarksModified = false;
  host_.SetPositionLime(true);
  // Stored marks are kept unless a recompute was asked for. Otherwise the marks are estimated from
  // the active window's verse ends, and the request is cleared so that it acts only once.
  if (HasStoredMarks(VerseMarks) && !RecomputeMarks) return;
  VerseMarks = EstimateMarks(host_.ActiveVerseEnds(), verseCount, AudioLength);
  host_.SetPositionLime(false);
  RecomputeMarks = false;
}

void TAudioBible::SaveMarks() {
  // When running from a CD nothing is written, and MarksModified stays true.
  if (RunningFromCd()) return;
  try {
    WriteChapterMarks(MarksFile(), ChapterBase, VerseMarks, AudioLength);
    MarksModified = false;
  } catch (...) {
    ShowStandardError(std::current_exception());
  }
}

void TAudioBible::SaveModifiedMarks() {
  if (MarksModified) SaveMarks();
}

void TAudioBible::Timer1Timer() {
  splash_.Timer1->stop();
  player_.Play(PendingRange.From, PendingRange.To);
  // The notification is set after Play, so the end of this range moves on to the next verse.
  player_.OnNotify = [this] { PlaybackEnded(); };
}

void TAudioBible::PlaybackEnded() {
  if (splash_.isVisible()) splash_.close();
  // The next verse is reached through the host, which stops and plays again; this is how playback
  // walks on verse after verse.
  host_.GoToGlobalIndex(GlVIndex + 1);
}

void TAudioBible::ReplayCurrentVerse() {
  StopPlayback();
  PlayCurrentVerse();
}

void TAudioBible::ReleaseSpeechButton() {
  host_.SetSpeechButton(false);
}

bool TAudioBible::PositionFieldKey(int key) {
  // A negative AudioVerse is clamped to 0, which makes A and B do nothing. Mark verse - 1 is the
  // end of the verse before, and mark verse is the verse's own end.
  const size_t verse = static_cast<size_t>(std::max(AudioVerse, 0));
  switch (key) {
    case Qt::Key_A:
      if (verse >= 1 && VerseMarks.size() > verse - 1) {
        VerseMarks[verse - 1] = static_cast<int32_t>(player_.Position());
        MarksModified = true;
        ReplayCurrentVerse();
      }
      return true;
    case Qt::Key_B:
      if (verse >= 1 && VerseMarks.size() > verse) {
        VerseMarks[verse] = static_cast<int32_t>(player_.Position());
        MarksModified = true;
        host_.GoToGlobalIndex(GlVIndex + 1);
      }
      return true;
    case Qt::Key_C:
      // C only sets the flag; the marks are re-estimated the next time a chapter's marks are
      // loaded.
      RecomputeMarks = AskYesNo("Clear sound positions?", 0);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // No is the default answer, and a CD run never inserts anything.
      if (AskYesNo("Insert a record?", 1) && !RunningFromCd()) {
        try {
          InsertMarkSlot(MarksFile(), GlVIndex, StandardBooks()[StandardBookCount].LastVerse);
        } catch (...) {
          ShowStandardError(std::current_exception());
        }
      }
      return true;
    case Qt::Key_Escape:
      ShowMessageText(std::to_string(host_.ActiveVerseCount()) + " " + std::to_string(GlVIndex));
      return true;
    default:
      return false;
  }
}

void TAudioBible::PositionFieldChanged(int value) {
  // Changing the field presses the speech button if it is up, so the replay that follows is not
  // skipped by PlayCurrentVerse.
  if (!host_.SpeechButtonDown()) host_.SetSpeechButton(true);
  const size_t verse = static_cast<size_t>(std::max(AudioVerse, 0));
  if (verse >= 1 && VerseMarks.size() > verse - 1) {
    VerseMarks[verse - 1] = value;
    MarksModified = true;
  }
  ReplayCurrentVerse();
}
