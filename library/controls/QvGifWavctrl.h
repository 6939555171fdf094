#pragma once
// A sound held in memory (the bytes of a WAV file) and the component that plays it. The player is
// what picture buttons play on hover and on click; it plays through Qt Multimedia. Tests replace
// the platform's sound call through SetSoundSink and hear what would have played.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;
class QSoundEffect;
class QTemporaryFile;

class TepWave {
public:
    void LoadFromStream(QIODevice& stream);
    void SaveToStream(QIODevice& stream) const;
    // Raises sys::Error when the file cannot be read or written.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;
    // Copies another wave's bytes; null only reports a change.
    void Assign(const TepWave* source);

    const QByteArray& Data() const { return m_data; }
    bool Modified() const { return m_modified; }
    std::function<void()> OnChange;

private:
    void Changed();
    QByteArray m_data;
    bool m_modified = false;
};

enum TepWavePlayOpt : unsigned { wpoSync = 1u << 0, wpoAsync = 1u << 1, wpoNoDefault = 1u << 2, wpoLoop = 1u << 3, wpoNoStop = 1u << 4 };

class TepWavePlayer : public QObject {
    Q_OBJECT
public:
    // The play flags handed to the sound call.
    enum Flag : unsigned { SndAsync = 1, SndNoDefault = 2, SndMemory = 4, SndLoop = 8, SndNoStop = 16 };

    explicit TepWavePlayer(QObject* parent = nullptr);
    ~TepWavePlayer() override;

    bool Enabled = true;
    unsigned Options() const { return m_options; }
    void SetOptions(unsigned options);
    unsigned PlayFlags() const { return m_flags; }
    TepWave& Wave() { return m_wave; }
    void SetWave(const TepWave& wave) { m_wave.Assign(&wave); }
    std::function<void()> BeforePlay;
    std::function<void()> AfterPlay;

    void Play();

    // Replaces the platform's sound call (empty bytes: stop). An empty function restores it.
    static void SetSoundSink(std::function<void(const QByteArray& wave, unsigned flags)> sink);

private:
    void PlayOnPlatform(const QByteArray& wave, unsigned flags);
    unsigned m_options = wpoSync;
    unsigned m_flags = SndMemory;
    TepWave m_wave;
    std::unique_ptr<QSoundEffect> m_effect;
    std::unique_ptr<QTemporaryFile> m_file;
};
