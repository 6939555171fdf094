/*
 * Keeps WAV bytes in memory and plays them. Play runs the two hooks around PlayOnPlatform, which
 * hands bytes and flags to a sink if one is set and otherwise writes them to a temporary file for
 * a QSoundEffect. SetOptions computes the flags beforehand, and empty bytes mean stop.
 */
#include "library/controls/QvGifWavctrl.h"

#include "platform/sys/Errors.h"

#include <QEventLoop>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

namespace {
std::function<void(const QByteArray&, unsigned)> g_sink;
}

void TepWave::Changed()
{
    m_modified = true;
    if (OnChange) OnChange();
}

void TepWave::LoadFromStream(QIODevice& stream)
{
    m_data = stream.readAll();
    Changed();
}

void TepWave::SaveToStream(QIODevice& stream) const
{
    stream.write(m_data);
}

void TepWave::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    // Thrown before the wave is touched, so a failed open keeps the old bytes and reports no
    // change.
    if (!file.open(QIODevice::ReadOnly)) throw sys::Error(QStringLiteral("无法打开文件 %1").arg(fileName));
    LoadFromStream(file);
}

void TepWave::SaveToFile(const QString& fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw sys::Error(QStringLiteral("无法创建文件 %1").arg(fileName));
    SaveToStream(file);
}

void TepWave::Assign(const TepWave* source)
{
    if (source) m_data = source->m_data;
    Changed();
}

TepWavePlayer::TepWavePlayer(QObject* parent) : QObject(parent) {}

TepWavePlayer::~TepWavePlayer()
{
    PlayOnPlatform(QByteArray(), 0);
}

void TepWavePlayer::SetOptions(unsigned options)
{
    m_options = options;
    // wpoSync adds no flag: synchronous play is the absence of SndAsync. For example, wpoAsync
    // with wpoLoop gives 4 + 1 + 8 = 13.
    m_flags = SndMemory;
    if (options & wpoAsync) m_flags |= SndAsync;
    if (options & wpoNoDefault) m_flags |= SndNoDefault;
    if (options & wpoLoop) m_flags |= SndLoop;
    if (options & wpoNoStop) m_flags |= SndNoStop;
}

void TepWavePlayer::Play()
{
    if (BeforePlay) BeforePlay();
    // Only the sound depends on Enabled; both hooks run either way.
    if (Enabled) PlayOnPlatform(m_wave.Data(), m_flags);
    if (AfterPlay) AfterPlay();
}

void TepWavePlayer::SetSoundSink(std::function<void(const QByteArray&, unsigned)> sink)
{
    g_sink = std::move(sink);
}

void TepWavePlayer::PlayOnPlatform(const QByteArray& wave, unsigned flags)
{
    if (g_sink) {
        g_sink(wave, flags);
        return;
    }
    if (wave.isEmpty()) {
        if (m_effect) m_effect->stop();
        return;
    }
    if (m_effect && m_effect->isPlaying() && (flags & SndNoStop)) return;
    // The sound effect reads from a file, so the bytes go to a private temporary file first.
    m_effect.reset();
    m_file = std::make_unique<QTemporaryFile>();
    if (!m_file->open() || m_file->write(wave) != wave.size()) return;
    // Without the flush the effect could read a file whose last bytes are still buffered.
    m_file->flush();
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(m_file->fileName()));
    m_effect->setLoopCount((flags & SndLoop) ? QSoundEffect::Infinite : 1);
    m_effect->play();
    // An endless loop would not end the wait below by itself, so it returns at once even without
    // SndAsync.
    if (flags & (SndAsync | SndLoop)) return;
    // Synchronous: wait until the sound has ended (or failed), keeping the interface painting.
    QEventLoop loop;
    QObject::connect(m_effect.get(), &QSoundEffect::playingChanged, &loop, [&] {
        if (!m_effect->isPlaying()) loop.quit();
    });
    QObject::connect(m_effect.get(), &QSoundEffect::statusChanged, &loop, [&] {
        if (m_effect->status() == QSoundEffect::Error) loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // An error reported before the handlers were connected may bring no further signal, so it is
    // checked here instead of waiting out the ten seconds.
    if (m_effect->status() != QSoundEffect::Error) loop.exec();
}
