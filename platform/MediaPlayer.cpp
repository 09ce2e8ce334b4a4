// SPDX-License-Identifier: GPL-2.0-or-later
#include "MediaPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <mpg123.h>

#include "QtText.h"

namespace {

// How often the end position is looked for while playing: the stop comes at most this late.
constexpr int EndCheckInterval = 10;

void SelectMediaBackend() {
  if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

bool IsMp3(const std::string& fileName) {
  return QFileInfo(Utf8Text(fileName))
             .suffix()
             .compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0;
}

}  // namespace

TQtMediaPlayer::TQtMediaPlayer(QObject* parent) : QObject(parent) {
  endTimer_.setInterval(EndCheckInterval);
  connect(&endTimer_, &QTimer::timeout, this, &TQtMediaPlayer::CheckEndPosition);
}

void TQtMediaPlayer::CreatePlayer() {
  if (player_) return;
  SelectMediaBackend();
  output_ = std::make_unique<QAudioOutput>();
  player_ = std::make_unique<QMediaPlayer>();
  player_->setAudioOutput(output_.get());
  connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this,
          [this](QMediaPlayer::MediaStatus status) {
            if (waitingSource_ && status != QMediaPlayer::LoadingMedia) {
              const QUrl source = *waitingSource_;
              waitingSource_.reset();
              player_->setSource(source);
              return;
            }
            if (status == QMediaPlayer::EndOfMedia && playing_ && !pending_) {
              Finish();
              return;
            }
            StartWhenReady();
          });
  connect(player_.get(), &QMediaPlayer::seekableChanged, this, &TQtMediaPlayer::StartWhenReady);
  // A file that cannot be played ends the play without a notification: whoever waits for it
  // would otherwise go on at once, again and again.
  connect(player_.get(), &QMediaPlayer::errorOccurred, this, [this] {
    pending_.reset();
    endAt_.reset();
    endTimer_.stop();
    playing_ = false;
  });
  connect(player_.get(), &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
    if (!IsMp3(fileName_)) length_ = duration;
    StartWhenReady();
  });
}

TQtMediaPlayer::~TQtMediaPlayer() {
  OnNotify = nullptr;
  endTimer_.stop();
  // The Qt player reports status changes while it goes: nothing may answer them then (a waiting
  // source given to a player being torn down deadlocks the back end).
  waitingSource_.reset();
  if (player_) {
    player_->disconnect(this);
    player_->stop();
  }
  player_.reset();
}

bool TQtMediaPlayer::Open(const std::string& fileName) {
  Close();
  if (!QFileInfo(Utf8Text(fileName)).isFile()) return false;
  CreatePlayer();
  fileName_ = fileName;
  length_ = IsMp3(fileName) ? Mp3Length(fileName).value_or(0) : 0;
  SetSource(QUrl::fromLocalFile(Utf8Text(fileName)));
  return true;
}

void TQtMediaPlayer::SetSource(const QUrl& source) {
  // The GStreamer back end can deadlock when a source is replaced while the one before is still
  // being set up (its decoder is connected from a streaming thread): the new one waits until the
  // old one has loaded or failed.
  if (player_->mediaStatus() == QMediaPlayer::LoadingMedia) {
    waitingSource_ = source;
    return;
  }
  waitingSource_.reset();
  player_->setSource(source);
}

void TQtMediaPlayer::Close() {
  Stop();
  fileName_.clear();
  length_ = 0;
  if (player_) SetSource(QUrl());
}

int64_t TQtMediaPlayer::Length() const {
  return length_;
}

int64_t TQtMediaPlayer::Position() const {
  return player_ ? player_->position() : 0;
}

TPlayerMode TQtMediaPlayer::Mode() const {
  if (fileName_.empty()) return TPlayerMode::NotOpen;
  return playing_ ? TPlayerMode::Playing : TPlayerMode::Stopped;
}

void TQtMediaPlayer::Play(int64_t from, std::optional<int64_t> to) {
  if (fileName_.empty()) return;
  ++play_;
  endTimer_.stop();
  pending_ = TPlayRange{std::max<int64_t>(from, 0), to};
  playing_ = true;
  StartWhenReady();
}

void TQtMediaPlayer::StartWhenReady() {
  if (!pending_ || waitingSource_) return;
  const QMediaPlayer::MediaStatus status = player_->mediaStatus();
  const bool loaded = status == QMediaPlayer::LoadedMedia ||
                      status == QMediaPlayer::BufferedMedia ||
                      status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::EndOfMedia;
  if (!loaded || !player_->isSeekable()) return;
  const TPlayRange range = *pending_;
  // The GStreamer back end loses a seek while playing; paused it holds. Pausing a file that has
  // not played yet and playing it on without a seek ends the play at once, so a play from where
  // the player stands starts without either.
  if (range.From != player_->position() || status == QMediaPlayer::EndOfMedia) {
    // A seek ends where the back end believes the file ends: until it knows the duration (an MP3
    // without a header that tells it learns it only by playing) a seek fails or ends the play at
    // once. The file plays silently until then.
    if (player_->duration() <= 0) {
      output_->setMuted(true);
      player_->play();
      return;
    }
    player_->pause();
    player_->setPosition(range.From);
  }
  pending_.reset();
  endAt_ = range.To;
  output_->setMuted(false);
  player_->play();
  if (endAt_) endTimer_.start();
}

void TQtMediaPlayer::CheckEndPosition() {
  if (endAt_ && player_->position() >= *endAt_) {
    player_->pause();
    Finish();
  }
}

void TQtMediaPlayer::Finish() {
  endTimer_.stop();
  endAt_.reset();
  playing_ = false;
  const uint64_t play = play_;
  QTimer::singleShot(0, this, [this, play] {
    if (play == play_ && !playing_ && OnNotify) OnNotify();
  });
}

void TQtMediaPlayer::Stop() {
  ++play_;
  pending_.reset();
  endAt_.reset();
  endTimer_.stop();
  if (playing_) player_->pause();
  playing_ = false;
}

std::optional<int64_t> Mp3Length(const std::string& fileName) {
  // Since mpg123 1.27 the library needs no global set-up.
  int error = MPG123_OK;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (handle == nullptr) return std::nullopt;
  std::optional<int64_t> length;
  mpg123_param(handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_open(handle, fileName.c_str()) == MPG123_OK &&
      mpg123_getformat(handle, &rate, &channels, &encoding) == MPG123_OK && rate > 0 &&
      mpg123_scan(handle) == MPG123_OK) {
    const off_t samples = mpg123_length(handle);
    if (samples >= 0) length = static_cast<int64_t>(samples) * 1000 / rate;
  }
  mpg123_close(handle);
  mpg123_delete(handle);
  return length;
}
