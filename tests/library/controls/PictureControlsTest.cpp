// The picture button's fade and click, the blend it paints with, the sound player, the navigation
// image's replacement files and the wizard tree's layout and clicks.

#include "library/controls/QvGifButton.h"
#include "library/controls/QvGifVclBase.h"
#include "library/controls/QvGifWavctrl.h"
#include "library/controls/QvNavImage.h"
#include "library/controls/QvWizardTree.h"
#include "platform/sys/Errors.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QImage filled(int w, int h, QColor c)
{
    // This format has no alpha, and as the picture is one colour, a single pixel is enough to
    // check it.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// Hears what the player hands to the platform, in order with the button's events.
struct SoundLog {
    QStringList events;
    SoundLog()
    {
        // The sink is shared by all players and captures this log, so a test may have one log at a
        // time and must create it before the first sound.
        TepWavePlayer::SetSoundSink([this](const QByteArray& wave, unsigned flags) {
            // An entry holds the wave's bytes and then the flags, so an empty wave played with
            // flags 4 reads play::4.
            events << QStringLiteral("play:%1:%2").arg(QString::fromLatin1(wave)).arg(flags);
        });
    }
    // An empty sink replaces the one above, or a later sound would call into a log that no longer
    // exists.
    ~SoundLog() { TepWavePlayer::SetSoundSink({}); }
};

} // namespace

TEST(EffectBmp, BlendRoundsHalvesToEvenAndClampsTheFactor)
{
    struct Case {
        // The result is from + (to - from) * factor: 0 to 255 at 0.5 is 127.5 and becomes 128, and
        // 1 to 2 gives 1.5 and becomes 2. Factors below 0 and NaN count as 0 and keep the first
        // picture, and those above 1 count as 1.
        double factor;
        int from, to, expected;
    } cases[] = {
        {0.5, 0, 255, 128},  {0.5, 1, 2, 2},     {0.5, 3, 4, 4},    {0.25, 0, 200, 50},
        {-1.0, 10, 200, 10}, {2.0, 10, 200, 200}, {std::nan(""), 10, 200, 10}, {1.0, 10, 200, 200},
    };
    for (const Case& c : cases) {
        TEffectBmp a(filled(3, 2, QColor(c.from, c.from, c.from)));
        const TEffectBmp b(filled(3, 2, QColor(c.to, c.to, c.to)));
        a.Blend(b, c.factor);
        // The last pixel of the last row is read, so a blend that stopped short of the end would
        // show.
        EXPECT_EQ(qRed(a.Image().pixel(2, 1)), c.expected) << "factor " << c.factor << " from " << c.from << " to " << c.to;
    }
    TEffectBmp a(filled(3, 2, Qt::black));
    a.Blend(TEffectBmp(filled(4, 2, Qt::white)), 0.5);
    EXPECT_EQ(qRed(a.Image().pixel(0, 0)), 0) << "different sizes blend nothing";
}

TEST(GifButton, FadesInWhileInsideAndBackFromWhereItWas)
{
    tQvGifButton button;
    button.SetUpGlyph(filled(10, 10, Qt::white));
    button.SetActiveGlyph(filled(10, 10, Qt::red));
    button.MouseEnter();
    EXPECT_TRUE(button.Fading());
    int ticks = 0;
    // The limit of 20 keeps a fade that does not end from hanging the test.
    while (button.Fading() && ticks < 20) {
        button.FadeInTick();
        ++ticks;
    }
    EXPECT_FALSE(button.Fading());
    // Ten additions of 0.1 do not give exactly 1 in floating point, so the exact match shows that
    // the fade settles on its end value.
    EXPECT_EQ(button.BlendFactor(), 1.0);
    // A step of 0.1 needs about ten ticks, and the bound leaves room for one more caused by
    // rounding.
    EXPECT_LE(ticks, 12);

    button.MouseLeave();
    button.FadeOutTick();
    button.FadeOutTick();
    button.FadeOutTick();
    button.MouseEnter(); // back in during the fade-out: the fade turns round from there
    const double from = button.BlendFactor();
    // Three ticks out from 1.0 leave 0.7, and entering again must not jump to either end.
    EXPECT_NEAR(from, 0.7, 1e-9);
    button.FadeInTick();
    EXPECT_NEAR(button.BlendFactor(), from + 0.1, 1e-9);
    while (button.Fading()) button.FadeInTick();
    button.MouseLeave();
    while (button.Fading()) button.FadeOutTick();
    EXPECT_EQ(button.BlendFactor(), 0.0);
}

TEST(GifButton, ClicksOnlyWhenReleasedInsideAndPlaysTheClickSoundFirst)
{
    SoundLog log;
    TepWavePlayer click;
    click.Wave().Assign(nullptr);
    QBuffer bytes;
    // QBuffer takes new data only while it is closed, so this comes before open.
    bytes.setData("RIFF");
    bytes.open(QIODevice::ReadOnly);
    click.Wave().LoadFromStream(bytes);
    // The hover player keeps an empty wave, which tells its entry in the log from that of the
    // click player.
    TepWavePlayer hover;
    // The button is declared after both players and is therefore destroyed before them.
    tQvGifButton button;
    button.SetClickSound(&click);
    button.SetActiveSound(&hover);
    button.OnClick = [&] { log.events << QStringLiteral("click"); };

    // Pressed, dragged out and released outside: no click.
    button.MouseEnter();
    button.MouseDown();
    // The leave between press and release is what cancels the click. Releasing alone does not tell
    // the button where the mouse is.
    button.MouseLeave();
    button.MouseUp();
    EXPECT_FALSE(log.events.contains(QStringLiteral("click")));

    log.events.clear();
    button.MouseEnter();
    button.MouseDown();
    button.MouseUp();
    EXPECT_EQ(log.events, QStringList({QStringLiteral("play::4"), QStringLiteral("play:RIFF:4"), QStringLiteral("click")}))
        << "the hover sound on entering, then the click sound before the click";

    // A removed sound component is forgotten.
    log.events.clear();
    {
        auto* gone = new TepWavePlayer;
        button.SetClickSound(gone);
        // The player is deleted while the button still refers to it, so the press below would
        // reach a dead object if the button kept the pointer.
        delete gone;
    }
    log.events.clear();
    // The mouse is still inside from the last MouseEnter, so no hover sound is due and the click
    // is the one entry expected.
    button.MouseDown();
    button.MouseUp();
    EXPECT_EQ(log.events, QStringList({QStringLiteral("click")}));
}

TEST(GifButton, ShowsTheDownPictureWhilePressedAndSettlesOnRelease)
{
    tQvGifButton button;
    button.SetUpGlyph(filled(4, 4, Qt::white));
    button.SetActiveGlyph(filled(4, 4, Qt::red));
    button.SetDownGlyph(filled(4, 4, Qt::blue));
    // Entering starts a fade, which gives the press something to stop.
    button.MouseEnter();
    button.MouseDown();
    EXPECT_FALSE(button.Fading()) << "pressing stops the fade";
    button.MouseUp();
    // No tick has been played, so the factor of 1.0 comes from the release inside, which goes
    // straight to the active state.
    EXPECT_EQ(button.BlendFactor(), 1.0);
    button.MouseDown();
    button.MouseLeave();
    EXPECT_TRUE(button.Fading());
    // One tick leaves the fade-out partly done, so the release that follows has a running fade it
    // could wrongly cut short.
    button.FadeOutTick();
    button.MouseUp();
    EXPECT_TRUE(button.Fading()) << "released outside while fading out";
}

TEST(WavePlayer, OptionsGiveThePlayFlagsAndADisabledPlayerStillReports)
{
    struct Case {
        // The base value is 4, and the options add 1 for wpoAsync, 2 for wpoNoDefault, 8 for
        // wpoLoop and 16 for wpoNoStop. All four together give 4 + 1 + 2 + 8 + 16 = 31.
        unsigned options;
        unsigned flags;
    } cases[] = {
        {wpoSync, 4}, {wpoAsync, 5}, {wpoNoDefault, 6}, {wpoLoop, 12}, {wpoNoStop, 20},
        {wpoAsync | wpoLoop | wpoNoStop | wpoNoDefault, 31},
    };
    TepWavePlayer player;
    // A new player has the same flags as one set to wpoSync.
    EXPECT_EQ(player.PlayFlags(), 4u);
    for (const Case& c : cases) {
        player.SetOptions(c.options);
        EXPECT_EQ(player.PlayFlags(), c.flags) << "options " << c.options;
    }
    SoundLog log;
    player.BeforePlay = [&] { log.events << QStringLiteral("before"); };
    player.AfterPlay = [&] { log.events << QStringLiteral("after"); };
    // Being disabled holds back the sound but not the two events, so the log has no play entry
    // between them.
    player.Enabled = false;
    player.Play();
    EXPECT_EQ(log.events, QStringList({QStringLiteral("before"), QStringLiteral("after")}));
}

TEST(Wave, KeepsItsBytesThroughFilesAndAssignment)
{
    QTemporaryDir dir;
    TepWave wave;
    int changes = 0;
    wave.OnChange = [&] { ++changes; };
    QBuffer in;
    // The length is given because the data contains a zero byte, at which a plain C string would
    // end after four characters.
    in.setData(QByteArray("RIFF\0\1\2", 7));
    in.open(QIODevice::ReadOnly);
    wave.LoadFromStream(in);
    EXPECT_TRUE(wave.Modified());
    wave.SaveToFile(dir.filePath("a.wav"));
    TepWave copy;
    copy.LoadFromFile(dir.filePath("a.wav"));
    EXPECT_EQ(copy.Data(), QByteArray("RIFF\0\1\2", 7));
    TepWave other;
    // Assign takes a pointer, and the bytes must match those that went through the file.
    other.Assign(&copy);
    EXPECT_EQ(other.Data(), copy.Data());
    wave.Assign(nullptr);
    // The load and the empty assignment count one change each. Saving counts none, and the other
    // two waves have no handler.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(wave.Data().size(), 7) << "assigning nothing only reports a change";
    EXPECT_THROW(copy.LoadFromFile(dir.filePath("missing.wav")), sys::Error);
}

TEST(NavImage, TakesTheBmpFileBeforeTheJpgAndKeepsItsPictureWithoutEither)
{
    QTemporaryDir dir;
    // The slash is part of the path, because the folder and file names are appended to it
    // directly.
    const QString program = dir.path() + u'/';
    QDir().mkpath(program + "Bmp");
    const QImage made = filled(8, 8, Qt::green);
    struct Case {
        bool bmp, jpg, designing;
        QColor expected;
        const char* what;
    } cases[] = {
        {false, false, false, Qt::green, "no file"},
        {false, true, false, Qt::blue, "JPG alone"},
        {true, true, false, Qt::red, "Bmp wins"},
        {true, true, true, Qt::green, "designing keeps the made picture"},
    };
    for (const Case& c : cases) {
        // Files from the row before are removed first, or the JPG alone could not be told from
        // both files together.
        QFile::remove(program + "Bmp/QvNavImage2.Bmp");
        QFile::remove(program + "Bmp/QvNavImage2.JPG");
        if (c.bmp) filled(8, 8, Qt::red).save(program + "Bmp/QvNavImage2.Bmp", "BMP");
        if (c.jpg) filled(8, 8, Qt::blue).save(program + "Bmp/QvNavImage2.JPG", "JPG");
        // The name given here is also the base name of the two files looked for in the Bmp folder.
        TQvNavImage image(QStringLiteral("QvNavImage2"));
        // The made picture has to be set before Loaded, which either replaces it or leaves it as
        // it is.
        image.SetPicture(made);
        image.Loaded(program, c.designing);
        const QColor got = image.Picture().pixelColor(4, 4);
        // JPG does not keep colours exactly, so the channel differences are summed and may reach
        // 11. Two of the colours used differ by 510, so they cannot be confused.
        EXPECT_LT(std::abs(got.red() - c.expected.red()) + std::abs(got.green() - c.expected.green())
                      + std::abs(got.blue() - c.expected.blue()),
                  12)
            << c.what;
    }
}

TEST(WizardTree, PutsFirstAndLastStepsLeftAndAsksBeforeAClickChangesTheStep)
{
    TQvWizardTree tree;
    // This stops the test if it fails, since the lines below use steps up to index 3.
    ASSERT_EQ(tree.Items().size(), 4);
    EXPECT_EQ(tree.BoxRect(0).left(), 8);
    EXPECT_EQ(tree.BoxRect(3).left(), 8);
    // The two middle steps are set 20 pixels further right than the first and last.
    EXPECT_EQ(tree.BoxRect(1).left(), 28);
    EXPECT_EQ(tree.BoxRect(2).left(), 28);
    EXPECT_EQ(tree.BoxRect(1).top(), 4 + 8 + 33);

    int changes = 0;
    bool allow = false;
    // The handler answers through the reference, and the click takes effect if ok is true
    // afterwards. It reads allow at each call, so the test can change the answer between clicks.
    tree.OnChanging = [&](int, bool& ok) { ok = allow; };
    tree.OnChange = [&] { ++changes; };
    tree.ClickAt(tree.BoxRect(2).center());
    EXPECT_EQ(tree.ItemIndex(), 0);
    // A refused click must leave the index alone and must not report a change.
    EXPECT_EQ(changes, 0);
    allow = true;
    tree.ClickAt(tree.BoxRect(2).center());
    EXPECT_EQ(tree.ItemIndex(), 2);
    EXPECT_EQ(changes, 1);
    tree.ClickAt(QPoint(1, 130)); // outside every step
    EXPECT_EQ(tree.ItemIndex(), 2);

    // With four steps the last index is 3, so 4 is the first value out of range, whereas -1 is
    // accepted and means that no step is selected.
    tree.SetItemIndex(4);
    EXPECT_EQ(tree.ItemIndex(), 2) << "one past the last step is ignored";
    tree.SetItemIndex(-1);
    EXPECT_EQ(tree.ItemIndex(), -1);
}
