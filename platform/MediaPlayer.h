// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The media player: opens one sound file (MP3 or WAV), tells its length in milliseconds, plays it
// from a start position to an end position or to its end and then notifies its owner. The splash
// window owns the program's one player; the audio Bible borrows it. Tests drive the real player
// (Qt Multimedia) without a sound device.

#include <QObject>
#include <QTimer>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAudioOutput;
class QMediaPlayer;

enum class TPlayerMode { NotOpen, Stopped, Playing };

class TMediaPlayer {
 public:
  virtual ~TMediaPlayer() = default;

  // Opens `fileName` in place of the file held before; false when the file does not exist (the
  // player is then closed). A file that exists but cannot be decoded plays nothing and never
  // notifies.
  virtual bool Open(const std::string& fileName) = 0;
  virtual void Close() = 0;
  // The file held; empty when closed.
  virtual const std::string& FileName() const = 0;
  // The length in milliseconds; 0 when closed or not known.
  virtual int64_t Length() const = 0;
  // The playing position in milliseconds from the start of the file.
  virtual int64_t Position() const = 0;
  virtual TPlayerMode Mode() const = 0;
  // Plays from `from` to `to` (to the end of the file when absent), then notifies.
  virtual void Play(int64_t from, std::optional<int64_t> to) = 0;
  // Stops where it is, without notifying.
  virtual void Stop() = 0;

  // The end-of-play notification: called once when a play reaches its end position or the end of
  // the file, from the event loop (never from inside Play or Stop). Empty: nobody is notified.
  std::function<void()> OnNotify;
};

// The player on Qt Multimedia. The program selects the GStreamer back end (the FFmpeg one fails
// without a sound device) unless QT_MEDIA_BACKEND says otherwise; without a sound device the
// sound goes nowhere, in real time.
class TQtMediaPlayer : public QObject, public TMediaPlayer {
  Q_OBJECT

 public:
  explicit TQtMediaPlayer(QObject* parent = nullptr);
  ~TQtMediaPlayer() override;

  bool Open(const std::string& fileName) override;
  void Close() override;
  const std::string& FileName() const override { return fileName_; }
  int64_t Length() const override;
  int64_t Position() const override;
  TPlayerMode Mode() const override;
  void Play(int64_t from, std::optional<int64_t> to) override;
  void Stop() override;

 private:
  // The Qt player and its sound output, made when the first file is opened: a program that plays
  // nothing never touches the sound system.
  void CreatePlayer();
  void SetSource(const QUrl& source);
  struct TPlayRange {
    int64_t From = 0;
    std::optional<int64_t> To;
  };
  // Starts the pending play once the file is loaded and seekable: a seek before that is lost.
  void StartWhenReady();
  void CheckEndPosition();
  void Finish();

  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QMediaPlayer> player_;
  QTimer endTimer_;  // watches for the end position: the position signal comes too seldom
  std::string fileName_;
  int64_t length_ = 0;  // of an MP3, exact; else what the back end reports
  std::optional<TPlayRange> pending_;
  std::optional<QUrl> waitingSource_;  // set once the source before it has loaded
  std::optional<int64_t> endAt_;
  bool playing_ = false;
  // Counts plays, so that a notification queued for a play that was stopped is dropped.
  uint64_t play_ = 0;
};

// The exact length of an MP3 file in milliseconds (every frame counted, the encoder's delay and
// padding left out where the file records them); nothing when the file cannot be read as MP3.
std::optional<int64_t> Mp3Length(const std::string& fileName);
