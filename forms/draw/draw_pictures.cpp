// Draws every picture the program's forms carry (window frames, launcher
// background, button pictures, banners, samples, decorations, the program
// icon) and the pictures the generated snippets point to on the image host.
//
//   draw_pictures OUTDIR
//
// PNG, JPEG and ICO files are written straight into OUTDIR. GIF pictures are
// drawn as PNG frames into a temporary folder and assembled by make_gifs.sh
// (ImageMagick). OUTDIR/README.md lists every file with its size and role.
//
// The pictures the program shows of its own (the launcher's background, page
// icons and tiles, the window frames and the tool windows' still headers) are
// drawn a second time at twice the size, as <name>@2x.png: on a screen at 150 %
// or 200 % the program shows those, so that their words and marks are as sharp
// as the words it writes itself. The hosted pictures keep their one size.

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

// ---------------------------------------------------------------- palette --

const QColor kOrange(0xFF, 0x6A, 0x00);
const QColor kRed(0xFF, 0x44, 0x00);
const QColor kCream(0xFF, 0xF6, 0xEF);
const QColor kInk(0x33, 0x33, 0x33);
const QColor kTeal(0x14, 0xB8, 0xA6);
const QColor kWhite(Qt::white);
// The program's deep oranges: title bars, header pictures, the launcher's band
// and the skin's buttons. White words on them read at 4.5:1 and more.
const QColor kDeep(0xC8, 0x43, 0x00);
const QColor kDeepEnd(0xB4, 0x36, 0x00);
const QColor kDeepest(0xA8, 0x32, 0x00);  // behind small white words over light or blurred pictures
const QColor kMuted(0x6B, 0x5A, 0x4F);      // secondary text on light ground, 4.5:1 and more
const QColor kOrangeInk(0xA3, 0x36, 0x00);  // orange words on light ground
const QColor kTealInk(0x07, 0x5E, 0x55);    // teal words, and teal behind white words
const QColor kLine(0xF5, 0xD5, 0xBE);   // hairlines on light ground
const QColor kPale(0xFF, 0xE8, 0xD6);   // light orange tint
const QString kFontFamily = QStringLiteral("WenQuanYi Micro Hei");

QColor withAlpha(QColor c, int a)
{
    c.setAlpha(a);
    return c;
}

// --------------------------------------------------------------- output --

struct Entry {
    QString file, size, format, role;
};

QString gOut;     // folder of the finished pictures
int gScale = 1;   // 2 while the twins at twice the size are drawn
QString gFrames;  // folder of the GIF frames
QList<Entry> gList;
QString gSection;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "draw_pictures: %s\n", qPrintable(what));
    std::exit(1);
}

void note(const QString& file, QSize size, const QString& format, const QString& role)
{
    gList.push_back({file, QStringLiteral("%1×%2").arg(size.width()).arg(size.height()), format,
                     gSection + role});
}

QString prepare(const QString& base, const QString& file)
{
    const QString path = base + u'/' + file;
    if (!QDir().mkpath(QFileInfo(path).path()))
        fail("cannot create the folder of " + path);
    return path;
}

// The name of a picture's twin at twice the size: always a PNG.
QString twinName(const QString& file)
{
    return file.left(file.lastIndexOf(u'.')) + QStringLiteral("@2x.png");
}

// Notes a twin beside its picture's entry.
void noteTwin(const QString& file, QSize size)
{
    for (Entry& e : gList)
        if (e.file == file)
            e.size += QStringLiteral(" (and %1×%2 in `%3`)").arg(size.width()).arg(size.height()).arg(twinName(file));
}

void saveTwin(const QImage& img, const QString& file)
{
    if (file.startsWith(QLatin1String("hosted/")))
        return;
    if (!img.convertToFormat(QImage::Format_ARGB32).save(prepare(gOut, twinName(file)), "PNG", 0))
        fail("cannot write " + twinName(file));
    noteTwin(file, img.size());
}

void save(const QImage& img, const QString& file, const QString& role)
{
    if (gScale != 1) {
        saveTwin(img, file);
        return;
    }
    const bool jpeg = file.endsWith(QLatin1String(".jpg"));
    const QImage out = img.convertToFormat(jpeg ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (!out.save(prepare(gOut, file), jpeg ? "JPEG" : "PNG", jpeg ? 92 : 0))
        fail("cannot write " + file);
    note(file, img.size(), jpeg ? QStringLiteral("JPEG") : QStringLiteral("PNG"), role);
}

// GIF keeps one bit of transparency: pixels under half opacity become
// transparent, the rest are laid over the matte colour (a near-white, so the
// edges look right on the light grounds these pictures sit on).
QImage binaryAlpha(const QImage& src, QColor matte)
{
    QImage in = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(in.size(), QImage::Format_ARGB32);
    for (int y = 0; y < in.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < in.width(); ++x) {
            const int a = qAlpha(s[x]);
            if (a < 128) {
                d[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            const int r = qRed(s[x]) + matte.red() * (255 - a) / 255;
            const int g = qGreen(s[x]) + matte.green() * (255 - a) / 255;
            const int b = qBlue(s[x]) + matte.blue() * (255 - a) / 255;
            d[x] = qRgb(qMin(r, 255), qMin(g, 255), qMin(b, 255));
        }
    }
    return out;
}

// Frames and their delays in 1/100 s; with a matte the GIF gets a
// transparent ground, without one the frames are opaque.
void saveGif(const QList<QImage>& frames, const QList<int>& delays, const QString& file,
             const QString& role, std::optional<QColor> matte = std::nullopt)
{
    if (gScale != 1) {  // a still GIF's twin; animations keep their one size
        if (frames.size() == 1)
            saveTwin(matte ? binaryAlpha(frames.first(), *matte) : frames.first().convertToFormat(QImage::Format_RGB32),
                     file);
        return;
    }
    const QString dir = prepare(gFrames, file + QStringLiteral(".d/delays"));
    QFile list(dir);
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail("cannot write " + dir);
    QTextStream delaysOut(&list);
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const QImage frame = matte ? binaryAlpha(frames[i], *matte)
                                   : frames[i].convertToFormat(QImage::Format_RGB32);
        const QString name = QFileInfo(dir).path() + QStringLiteral("/%1.png").arg(i, 2, 10, QChar(u'0'));
        if (!frame.save(name, "PNG"))
            fail("cannot write " + name);
        delaysOut << delays[i] << '\n';
    }
    QStringList seconds;
    for (int d : delays)
        seconds << QString::number(d / 100.0);
    const QString format = frames.size() > 1
        ? QStringLiteral("GIF, %1 frames of %2 s, looping").arg(frames.size()).arg(seconds.join(QStringLiteral(", ")))
        : QStringLiteral("GIF");
    note(file, frames.first().size(), format, role);
}

// An ICO file with one 32-bit image stored as PNG.
void saveIco(const QImage& img, const QString& file, const QString& role)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG", 0);

    QByteArray ico;
    QDataStream s(&ico, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint16(0) << quint16(1) << quint16(1);                      // ICONDIR: icon, one image
    s << quint8(img.width()) << quint8(img.height()) << quint8(0) << quint8(0)
      << quint16(1) << quint16(32) << quint32(png.size()) << quint32(6 + 16);  // ICONDIRENTRY
    s.writeRawData(png.constData(), int(png.size()));

    QFile f(prepare(gOut, file));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(ico) != ico.size())
        fail("cannot write " + file);
    note(file, img.size(), QStringLiteral("ICO (one 32-bit image stored as PNG)"), role);
}

void writeReadme()
{
    QFile f(prepare(gOut, QStringLiteral("README.md")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        fail("cannot write README.md");
    QTextStream out(&f);
    out << "# Pictures of the forms\n\n"
           "Drawn by `forms/draw/draw_pictures` (GIFs assembled by `forms/draw/make_gifs.sh`); "
           "do not edit by hand, change the drawing program and run it again:\n\n"
           "    cmake -S forms/draw -B build-draw -G Ninja && cmake --build build-draw\n"
           "    QT_QPA_PLATFORM=offscreen build-draw/draw_pictures forms/pictures\n\n"
           "Frame backgrounds leave the title text, the title-bar buttons and the window icon "
           "to the program; their title band is the height given in the role. The pictures "
           "under `hosted/` are the built-in pictures the generated snippets refer to by "
           "address; they belong on the shop platform's image host. A second size in brackets names "
           "the picture's twin drawn at twice the size, which the program shows instead on a screen "
           "scaled above 100 %, so that its words stay sharp there.\n\n"
           "| file | size | format | window and role |\n|---|---|---|---|\n";
    for (const Entry& e : gList)
        out << "| `" << e.file << "` | " << e.size << " | " << e.format << " | " << e.role << " |\n";
}

// ----------------------------------------------------------- primitives --

// A picture of w × h, drawn at the current scale: coordinates stay those of
// the picture at its own size.
QImage canvas(int w, int h, QColor fill = Qt::transparent)
{
    QImage img(w * gScale, h * gScale, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(gScale);
    img.fill(fill);
    return img;
}

struct Painter : QPainter {
    explicit Painter(QImage* img) : QPainter(img)
    {
        setRenderHints(Antialiasing | TextAntialiasing | SmoothPixmapTransform);
    }
};

QFont font(qreal px, bool bold = false, qreal spacing = 0)
{
    QFont f(kFontFamily);
    f.setPixelSize(qMax(1, qRound(px)));
    f.setBold(bold);
    if (spacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return f;
}

void text(QPainter& p, const QRectF& r, const QString& s, const QFont& f, QColor c,
          int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    p.save();
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, flags, s);
    p.restore();
}

qreal textWidth(const QString& s, const QFont& f)
{
    return QFontMetricsF(f).horizontalAdvance(s);
}

QPainterPath rounded(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry = -1)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry < 0 ? rx : ry);
    return path;
}

QPainterPath polyline(std::initializer_list<QPointF> pts, bool closed = false)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : pts) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    if (closed)
        path.closeSubpath();
    return path;
}

// A two-colour linear gradient; the deep oranges unless told otherwise.
QLinearGradient gradient(QPointF from, QPointF to, QColor a = kDeep, QColor b = kDeepEnd)
{
    QLinearGradient g(from, to);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

void stroke(QPainter& p, const QPainterPath& path, QColor c, qreal w)
{
    p.strokePath(path, QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Runs fn with the painter clearing instead of painting: punches holes.
void cut(QPainter& p, const std::function<void()>& fn)
{
    const auto mode = p.compositionMode();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    fn();
    p.setCompositionMode(mode);
}

// A soft drop shadow of a shape: drawn small and scaled up smoothly.
void shadow(QPainter& p, const QPainterPath& shape, QPointF offset, qreal blur, QColor c)
{
    const QRectF box = shape.boundingRect().translated(offset).adjusted(-2 * blur, -2 * blur, 2 * blur, 2 * blur);
    const qreal scale = qMax<qreal>(1.0, blur / 1.5);
    QImage small = canvas(qCeil(box.width() / scale) + 1, qCeil(box.height() / scale) + 1);
    {
        Painter sp(&small);
        sp.scale(1 / scale, 1 / scale);
        sp.translate(-box.topLeft() + offset);
        sp.fillPath(shape, c);
    }
    QImage once = small.scaled(small.width() * 2, small.height() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.drawImage(box, once.scaled(box.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// ------------------------------------------------------------- glyphs --
// Glyphs draw in a 100 × 100 box with one colour; cut() punches details.

using Glyph = std::function<void(QPainter&, QColor)>;

// Renders a glyph into a transparent layer of w × h with the glyph's box at `box`.
QImage glyphLayer(int w, int h, const QRectF& box, const Glyph& g, QColor c)
{
    QImage img = canvas(w, h);
    Painter p(&img);
    p.translate(box.topLeft());
    p.scale(box.width() / 100.0, box.height() / 100.0);
    g(p, c);
    return img;
}

void drawGlyph(QPainter& p, const QRectF& box, const Glyph& g, QColor c)
{
    const QRect outer = box.toAlignedRect();
    const QImage layer = glyphLayer(outer.width(), outer.height(), box.translated(-outer.topLeft()), g, c);
    p.drawImage(outer.topLeft(), layer);
}

QPainterPath sparklePath(QPointF c, qreal r)
{
    const qreal k = r * 0.28;
    return polyline({{c.x(), c.y() - r}, {c.x() + k, c.y() - k}, {c.x() + r, c.y()}, {c.x() + k, c.y() + k},
                     {c.x(), c.y() + r}, {c.x() - k, c.y() + k}, {c.x() - r, c.y()}, {c.x() - k, c.y() - k}},
                    true);
}

// The product mark: a shop front under a striped awning, with a teal sparkle.
void markGlyph(QPainter& p, QColor c)
{
    QPainterPath awning = rounded({8, 14, 84, 24}, 6);
    for (int i = 0; i < 4; ++i)
        awning = awning.united(ellipse({18.5 + i * 21, 38}, 10.5, 9));
    p.fillPath(awning, c);
    // Every other awning stripe a shade lighter.
    p.save();
    p.setClipPath(awning);
    for (qreal x : {29.0, 71.0}) {
        const QRectF stripe(x - 10.5, 14, 21, 34);
        cut(p, [&] { p.fillRect(stripe, Qt::black); });
        p.fillRect(stripe, withAlpha(c, 165));
    }
    p.restore();
    p.fillPath(rounded({15, 52, 70, 36}, 6), c);
    cut(p, [&] {
        p.fillPath(rounded({41, 63, 18, 25}, 4), Qt::black);
        p.fillPath(rounded({23, 61, 11, 10}, 2.5), Qt::black);
        p.fillPath(rounded({66, 61, 11, 10}, 2.5), Qt::black);
    });
    p.fillPath(sparklePath({88, 6}, 11), kTeal);
}

void rollerGlyph(QPainter& p, QColor c)
{
    p.fillPath(rounded({12, 12, 62, 22}, 8), c);
    stroke(p, polyline({{74, 23}, {86, 23}, {86, 46}, {50, 46}, {50, 60}}), c, 7);
    p.fillPath(rounded({42, 58, 16, 32}, 6), c);
    cut(p, [&] { p.fillPath(rounded({20, 19, 30, 5}, 2.5), Qt::black); });
}

void toolboxGlyph(QPainter& p, QColor c)
{
    stroke(p, rounded({34, 14, 32, 24}, 7), c, 7);
    p.fillPath(rounded({10, 30, 80, 56}, 10), c);
    cut(p, [&] {
        p.fillRect(QRectF(10, 50, 80, 5), Qt::black);
        p.fillPath(rounded({40, 42, 20, 20}, 5), Qt::black);
    });
    p.fillPath(rounded({44, 46, 12, 12}, 3), c);
}

void imagesGlyph(QPainter& p, QColor c)
{
    stroke(p, rounded({28, 14, 60, 50}, 8), c, 6);
    cut(p, [&] { p.fillPath(rounded({6, 24, 74, 68}, 12), Qt::black); });
    p.fillPath(rounded({12, 32, 62, 52}, 8), c);
    cut(p, [&] {
        p.fillPath(polyline({{19, 77}, {36, 56}, {48, 69}, {56, 61}, {67, 77}}, true), Qt::black);
        p.fillPath(ellipse({58, 46}, 6), Qt::black);
    });
}

void fullscreenGlyph(QPainter& p, QColor c)
{
    p.fillPath(rounded({30, 32, 40, 36}, 5), c);
    const qreal w = 7;
    stroke(p, polyline({{12, 32}, {12, 14}, {30, 14}}), c, w);
    stroke(p, polyline({{70, 14}, {88, 14}, {88, 32}}), c, w);
    stroke(p, polyline({{88, 68}, {88, 86}, {70, 86}}), c, w);
    stroke(p, polyline({{30, 86}, {12, 86}, {12, 68}}), c, w);
    cut(p, [&] { p.fillPath(polyline({{36, 62}, {46, 48}, {53, 56}, {57, 52}, {64, 62}}, true), Qt::black); });
}

void carouselGlyph(QPainter& p, QColor c)
{
    p.fillPath(rounded({26, 16, 48, 50}, 6), c);
    p.fillPath(rounded({6, 24, 15, 34}, 4), withAlpha(c, 150));
    p.fillPath(rounded({79, 24, 15, 34}, 4), withAlpha(c, 150));
    cut(p, [&] { p.fillPath(polyline({{32, 58}, {44, 40}, {53, 50}, {59, 44}, {68, 58}}, true), Qt::black); });
    p.fillPath(rounded({40, 76, 20, 8}, 4), c);
    p.fillPath(ellipse({28, 80}, 4), withAlpha(c, 150));
    p.fillPath(ellipse({72, 80}, 4), withAlpha(c, 150));
}

void sideGlyph(QPainter& p, QColor c)
{
    stroke(p, rounded({12, 14, 76, 72}, 8), c, 6);
    p.fillPath(rounded({62, 14, 26, 72}, 8), c);
    p.fillRect(QRectF(62, 14, 10, 72), c);
    for (auto [y, x2] : {std::pair{34.0, 50.0}, {50.0, 50.0}, {66.0, 40.0}})
        stroke(p, polyline({{26, y}, {x2, y}}), c, 6);
    cut(p, [&] { stroke(p, polyline({{75, 42}, {75, 58}}), Qt::black, 4); });
}

void backgroundGlyph(QPainter& p, QColor c)
{
    p.fillPath(rounded({8, 12, 84, 76}, 8), withAlpha(c, 120));
    cut(p, [&] {
        for (int y = 22; y < 86; y += 12)
            for (int x = 15 + (y / 12 % 2) * 6; x < 90; x += 12)
                p.fillPath(ellipse({qreal(x), qreal(y)}, 2.2), Qt::black);
    });
    p.fillPath(rounded({32, 12, 36, 76}, 4), c);
    cut(p, [&] {
        for (auto [y, x2] : {std::pair{28.0, 60.0}, {40.0, 60.0}, {52.0, 52.0}})
            stroke(p, polyline({{40, y}, {x2, y}}), Qt::black, 5);
        p.fillPath(rounded({40, 62, 20, 16}, 3), Qt::black);
    });
}

void navGlyph(QPainter& p, QColor c)
{
    p.fillPath(rounded({8, 14, 84, 24}, 7), c);
    cut(p, [&] {
        p.fillRect(QRectF(35, 14, 4, 24), Qt::black);
        p.fillRect(QRectF(62, 14, 4, 24), Qt::black);
    });
    QPainterPath left;
    left.moveTo(38, 50);
    left.quadTo(28, 50, 28, 58);
    left.lineTo(28, 62);
    left.quadTo(28, 68, 20, 68);
    left.quadTo(28, 68, 28, 74);
    left.lineTo(28, 78);
    left.quadTo(28, 86, 38, 86);
    stroke(p, left, c, 6);
    QTransform mirror(-1, 0, 0, 1, 100, 0);
    stroke(p, mirror.map(left), c, 6);
    p.fillPath(ellipse({50, 68}, 5), c);
}

void headsetGlyph(QPainter& p, QColor c)
{
    QPainterPath arc;
    arc.arcMoveTo(QRectF(18, 12, 64, 68), 180);
    arc.arcTo(QRectF(18, 12, 64, 68), 180, -180);
    stroke(p, arc, c, 8);
    p.fillPath(rounded({10, 44, 20, 30}, 8), c);
    p.fillPath(rounded({70, 44, 20, 30}, 8), c);
    QPainterPath mic;
    mic.moveTo(80, 72);
    mic.quadTo(78, 88, 58, 88);
    stroke(p, mic, c, 6);
    p.fillPath(rounded({42, 82, 18, 12}, 6), c);
}

QPainterPath starPath(QPointF centre, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? inner : outer;
        const qreal a = M_PI * (-0.5 + i / 5.0);
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QPainterPath heartPath(QPointF centre, qreal size)
{
    const qreal s = size / 100.0;
    QPainterPath path;
    path.moveTo(0, 34);
    path.cubicTo(-20, 18, -50, 0, -50, -22);
    path.cubicTo(-50, -44, -22, -52, 0, -28);
    path.cubicTo(22, -52, 50, -44, 50, -22);
    path.cubicTo(50, 0, 20, 18, 0, 34);
    path.closeSubpath();
    return QTransform().translate(centre.x(), centre.y()).scale(s, s).map(path);
}

void starGlyph(QPainter& p, QColor c)
{
    const QPainterPath star = starPath({50, 54}, 42, 19);
    p.fillPath(star, c);
    stroke(p, star, c, 8);
}

void footerGlyph(QPainter& p, QColor c)
{
    stroke(p, rounded({14, 12, 72, 76}, 8), c, 6);
    p.fillPath(rounded({14, 58, 72, 30}, 8), c);
    p.fillRect(QRectF(14, 58, 72, 10), c);
    stroke(p, polyline({{28, 30}, {72, 30}}), c, 6);
    stroke(p, polyline({{28, 44}, {56, 44}}), c, 6);
    cut(p, [&] {
        for (qreal x : {26.0, 44.0, 62.0})
            stroke(p, polyline({{x, 74}, {x + 12, 74}}), Qt::black, 4.5);
    });
}

// A team of three: the one in front a little larger.
void teamGlyph(QPainter& p, QColor c)
{
    const auto person = [&](qreal x, qreal y, qreal r) {
        QPainterPath body;
        body.addEllipse(QPointF(x, y), r, r);
        QPainterPath shoulders = rounded({x - r * 1.8, y + r * 1.35, r * 3.6, r * 3.2}, r * 1.6);
        shoulders = shoulders.intersected(rounded({x - r * 2, y + r * 1.3, r * 4, r * 2.5}, 1));
        return body.united(shoulders);
    };
    p.translate(50, 50);
    p.scale(1.2, 1.2);
    p.translate(-50, -47);
    p.fillPath(person(22, 38, 9), withAlpha(c, 170));
    p.fillPath(person(78, 38, 9), withAlpha(c, 170));
    const QPainterPath front = person(50, 32, 12.5);
    cut(p, [&] { stroke(p, front, Qt::black, 8); });
    p.fillPath(front, c);
}

void gearGlyph(QPainter& p, QColor c)
{
    p.save();
    p.translate(50, 50);
    for (int i = 0; i < 8; ++i) {
        p.fillPath(rounded({-8, -42, 16, 18}, 4), c);
        p.rotate(45);
    }
    p.restore();
    p.fillPath(ellipse({50, 50}, 30), c);
    cut(p, [&] { p.fillPath(ellipse({50, 50}, 12), Qt::black); });
}

void swapGlyph(QPainter& p, QColor c)
{
    p.fillPath(rounded({8, 10, 46, 38}, 6), c);
    p.fillPath(rounded({46, 52, 46, 38}, 6), c);
    cut(p, [&] {
        p.fillPath(polyline({{14, 42}, {26, 26}, {34, 35}, {40, 29}, {48, 42}}, true), Qt::black);
        p.fillPath(polyline({{52, 84}, {64, 68}, {72, 77}, {78, 71}, {86, 84}}, true), Qt::black);
    });
    QPainterPath a;
    a.moveTo(64, 18);
    a.quadTo(84, 18, 84, 38);
    stroke(p, a, c, 6);
    stroke(p, polyline({{76, 32}, {84, 41}, {92, 32}}), c, 6);
    QPainterPath b;
    b.moveTo(36, 82);
    b.quadTo(16, 82, 16, 62);
    stroke(p, b, c, 6);
    stroke(p, polyline({{8, 68}, {16, 59}, {24, 68}}), c, 6);
}

QPainterPath dropPath(QPointF tip, qreal size)
{
    QPainterPath d;
    d.moveTo(tip);
    d.quadTo(tip.x() + size * 0.5, tip.y() + size * 0.45, tip.x() + size * 0.5, tip.y() + size * 0.7);
    d.arcTo(QRectF(tip.x() - size * 0.5, tip.y() + size * 0.4, size, size * 0.6), 0, -180);
    d.quadTo(tip.x() - size * 0.5, tip.y() + size * 0.45, tip.x(), tip.y());
    d.closeSubpath();
    return d;
}

void dropperGlyph(QPainter& p, QColor c)
{
    p.save();
    p.translate(60, 40);
    p.rotate(45);
    p.fillPath(rounded({-11, -46, 22, 26}, 10), c);
    p.fillPath(rounded({-18, -22, 36, 9}, 4), c);
    QPainterPath tube;
    tube.moveTo(-8, -13);
    tube.lineTo(-5, 26);
    tube.lineTo(0, 36);
    tube.lineTo(5, 26);
    tube.lineTo(8, -13);
    tube.closeSubpath();
    p.fillPath(tube, c);
    cut(p, [&] { p.fillRect(QRectF(-2, -8, 4, 26), Qt::black); });
    p.restore();
    p.fillPath(dropPath({25, 70}, 26), kTeal);
}

void bubbleGlyph(QPainter& p, QColor c)
{
    QPainterPath b = rounded({8, 14, 84, 58}, 26);
    b.addPath(polyline({{26, 62}, {20, 88}, {48, 68}}, true));
    p.fillPath(b.simplified(), c);
    cut(p, [&] {
        p.fillPath(ellipse({36, 40}, 5.5, 6.5), Qt::black);
        p.fillPath(ellipse({64, 40}, 5.5, 6.5), Qt::black);
        QPainterPath smile;
        smile.moveTo(38, 54);
        smile.quadTo(50, 62, 62, 54);
        stroke(p, smile, Qt::black, 5);
    });
}

void chartGlyph(QPainter& p, QColor c)
{
    p.fillPath(rounded({14, 62, 16, 26}, 4), c);
    p.fillPath(rounded({42, 50, 16, 38}, 4), c);
    p.fillPath(rounded({70, 36, 16, 52}, 4), c);
    stroke(p, polyline({{12, 46}, {36, 26}, {52, 36}, {80, 12}}), c, 6);
    stroke(p, polyline({{66, 12}, {81, 11}, {81, 26}}), c, 6);
}

// ------------------------------------------------------------ launcher --

void drawMarkTile(QPainter& p, const QRectF& r, bool onOrange)
{
    const QPainterPath tile = rounded(r, r.width() * 0.24);
    if (onOrange) {
        shadow(p, tile, {0, r.height() * 0.05}, r.width() * 0.08, withAlpha(QColor(150, 30, 0), 90));
        p.fillPath(tile, kWhite);
        drawGlyph(p, r.adjusted(r.width() * 0.14, r.width() * 0.14, -r.width() * 0.14, -r.width() * 0.14),
                  markGlyph, kOrange);
    } else {
        p.fillPath(tile, gradient(r.topLeft(), r.bottomRight(), kOrange, kRed));  // the program's icon
        drawGlyph(p, r.adjusted(r.width() * 0.14, r.width() * 0.14, -r.width() * 0.14, -r.width() * 0.14),
                  markGlyph, kWhite);
    }
}

void drawLauncher()
{
    gSection = QStringLiteral("Launcher: ");
    QImage img = canvas(750, 450, kCream);
    Painter p(&img);

    // Top band with the three page buttons (left) and the product name (right).
    // Deep oranges, so that the white captions read at 4.5:1 and more.
    const QRectF band(0, 0, 750, 129);
    p.fillRect(band, gradient({0, 0}, {750, 129}, kDeep, QColor(0xC0, 0x3C, 0x00)));
    p.save();
    p.setClipRect(band);
    QRadialGradient glow(QPointF(560, -40), 260);
    glow.setColorAt(0, withAlpha(kWhite, 16));  // faint: the words at the right stay on deep orange
    glow.setColorAt(1, withAlpha(kWhite, 0));
    p.fillRect(band, glow);
    p.fillPath(ellipse({705, 150}, 95), withAlpha(kWhite, 18));
    p.fillPath(ellipse({395, 150}, 45), withAlpha(kWhite, 14));
    p.fillPath(ellipse({610, 118}, 26), withAlpha(kWhite, 16));
    p.restore();

    drawMarkTile(p, {404, 40, 54, 54}, true);
    const QFont title = font(30, true);
    text(p, {472, 36, 270, 40}, QStringLiteral("Qarvelo装修助手"), title, kWhite);
    text(p, {474, 74, 270, 22}, QStringLiteral("淘宝 · 天猫店铺装修  一键生成代码"), font(13, false, 1), kWhite);

    // The tab control's ground: light and calm.
    const QRectF tabs(0, 129, 750, 264);
    p.fillRect(tabs, gradient(tabs.topLeft(), tabs.bottomLeft(), QColor(0xFF, 0xFB, 0xF7), kCream));
    QLinearGradient under(QPointF(0, 129), QPointF(0, 137));
    under.setColorAt(0, withAlpha(QColor(200, 80, 0), 40));
    under.setColorAt(1, withAlpha(QColor(200, 80, 0), 0));
    p.fillRect(QRectF(0, 129, 750, 8), under);

    // Footer strip.
    const QRectF foot(0, 393, 750, 57);
    p.fillRect(foot, QColor(0xFD, 0xEB, 0xDD));
    p.fillRect(QRectF(0, 393, 750, 1), kLine);
    p.fillPath(ellipse({34, 421.5}, 4), kTeal);
    text(p, {46, 393, 400, 57}, QStringLiteral("选模块 · 填参数 · 生成代码 · 粘贴到店铺装修后台"), font(12, false, 0.5),
         kMuted);
    text(p, {400, 393, 326, 57}, QStringLiteral("Qarvelo装修助手"), font(12, true), kOrangeInk,
         Qt::AlignRight | Qt::AlignVCenter);
    // Frame edge.
    p.setPen(QPen(withAlpha(QColor(180, 60, 0), 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 749, 449));
    p.end();
    save(img, QStringLiteral("launcher_bg.png"),
         QStringLiteral("window background: orange band with the product name (y 0–129), tab ground "
                        "(y 129–393), footer strip (y 393–450); top-right 110×30 left for the title-bar buttons"));

    const struct {
        const char* file;
        Glyph glyph;
        const char* role;
    } pages[] = {
        {"page_modules.png", rollerGlyph, "page button 装修软件 (white glyph on the orange band)"},
        {"page_tools.png", toolboxGlyph, "page button 实用工具 (white glyph on the orange band)"},
        {"page_resources.png", imagesGlyph, "page button 装修素材 (white glyph on the orange band)"},
    };
    for (const auto& page : pages) {
        QImage icon = canvas(64, 64);
        Painter ip(&icon);
        // A faint halo keeps the glyph readable over the hover state.
        ip.fillPath(rounded({2, 2, 60, 60}, 18), withAlpha(kWhite, 34));
        drawGlyph(ip, {8, 8, 48, 48}, page.glyph, kWhite);
        ip.end();
        save(icon, QString::fromLatin1(page.file), QString::fromUtf8(page.role));
    }
}

// A module or tool button picture: a rounded tile in the upper 56 pixels,
// transparent below for the caption.
QImage buttonTile(const Glyph& glyph, bool muted)
{
    QImage img = canvas(80, 80);
    Painter p(&img);
    const QRectF tile(13, 1, 54, 54);
    const QPainterPath shape = rounded(tile, 15);
    shadow(p, shape, {0, 2.5}, 3.5, withAlpha(muted ? QColor(90, 70, 60) : QColor(230, 70, 0), muted ? 50 : 80));
    if (muted)
        p.fillPath(shape, gradient(tile.topLeft(), tile.bottomRight(), QColor(0xD9, 0xCC, 0xC2), QColor(0xBF, 0xAF, 0xA3)));
    else
        p.fillPath(shape, gradient(tile.topLeft(), tile.bottomRight()));
    // Glossy upper half.
    QLinearGradient gloss(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
    gloss.setColorAt(0, withAlpha(kWhite, 60));
    gloss.setColorAt(1, withAlpha(kWhite, 0));
    p.fillPath(shape, gloss);
    drawGlyph(p, tile.adjusted(10, 10, -10, -10), glyph, kWhite);
    p.end();
    return img;
}

void drawButtons()
{
    gSection = QStringLiteral("Launcher: ");
    const struct {
        const char* file;
        Glyph glyph;
        const char* role;
        bool muted;
    } buttons[] = {
        {"btn_fullscreen.png", fullscreenGlyph, "modules page button 全屏模块", false},
        {"btn_carousel.png", carouselGlyph, "modules page button 全屏轮播模块", false},
        {"btn_side.png", sideGlyph, "modules page button 侧边模块", false},
        {"btn_background.png", backgroundGlyph, "modules page button 自定义背景", false},
        {"btn_navcss.png", navGlyph, "modules page button 导航CSS样式", false},
        {"btn_servicecentre.png", headsetGlyph, "modules page button 客服中心模块", false},
        {"btn_favourites.png", starGlyph, "modules page button 店铺收藏代码", false},
        {"btn_footer.png", footerGlyph, "modules page button 店铺尾页模块", false},
        {"btn_servicebanner.png", teamGlyph, "modules page button 超级客服模块", false},
        {"btn_wip.png", gearGlyph, "modules and tools page buttons 开发中……", true},
        {"btn_swapper.png", swapGlyph, "tools page button 换图址器", false},
        {"btn_colourpicker.png", dropperGlyph, "tools page button 屏幕取色", false},
        {"btn_messenger.png", bubbleGlyph, "tools page button 旺旺在线代码", false},
        {"btn_refresher.png", chartGlyph, "tools page button 刷流量工具", false},
    };
    for (const auto& b : buttons)
        save(buttonTile(b.glyph, b.muted), QString::fromLatin1(b.file),
             QString::fromUtf8(b.role) + QStringLiteral(" (tile in the upper 56 px, caption below)"));
    if (gScale != 1)
        return;  // the icons come in their own sizes

    QImage small = canvas(32, 32);
    {
        Painter p(&small);
        drawMarkTile(p, {1, 1, 30, 30}, false);
    }
    saveIco(small, QStringLiteral("app.ico"), QStringLiteral("program icon (launcher frame icon)"));
    QImage big = canvas(256, 256);
    {
        Painter p(&big);
        const QPainterPath tile = rounded({16, 16, 224, 224}, 54);
        shadow(p, tile, {0, 6}, 10, withAlpha(QColor(200, 60, 0), 90));
        drawMarkTile(p, {16, 16, 224, 224}, false);
    }
    save(big, QStringLiteral("app.png"), QStringLiteral("program icon for the desktop"));
}

// ------------------------------------------------------------- frames --

// A skinned window's background: orange title band, warm body, thin edge.
void drawFrame(const QString& file, int w, int h, int band, const QString& window)
{
    QImage img = canvas(w, h, kCream);
    Painter p(&img);
    p.fillRect(QRectF(0, 0, w, band), gradient({0, 0}, {qreal(w), qreal(band)}));
    QLinearGradient gloss(QPointF(0, 0), QPointF(0, band));
    gloss.setColorAt(0, withAlpha(kWhite, 40));
    gloss.setColorAt(0.25, withAlpha(kWhite, 0));  // above the title's words
    p.fillRect(QRectF(0, 0, w, band), gloss);
    p.fillRect(QRectF(0, band - 1, w, 1), withAlpha(QColor(150, 40, 0), 70));
    const qreal m = qMin<qreal>(16, band - 8);
    drawGlyph(p, {7, (band - m) / 2.0, m, m}, markGlyph, kWhite);
    p.setPen(QPen(withAlpha(QColor(180, 60, 0), 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    p.end();
    save(img, file,
         QStringLiteral("%1: frame background, title band %2 px, window mark at the left (title text from x 30)")
             .arg(window)
             .arg(band));
}

void drawFrames()
{
    gSection.clear();
    drawFrame(QStringLiteral("frame_carousel.png"), 750, 660, 25, QStringLiteral("Carousel window (全屏轮播工具)"));
    drawFrame(QStringLiteral("frame_servicebanner.png"), 950, 250, 30, QStringLiteral("Service banner window (超级客服模块工具)"));
    drawFrame(QStringLiteral("frame_navigation.png"), 750, 465, 30, QStringLiteral("Navigation style window (no title text)"));
    drawFrame(QStringLiteral("frame_background.png"), 380, 175, 25, QStringLiteral("Page background window (no title text)"));
    drawFrame(QStringLiteral("frame_servicecentre.png"), 420, 580, 25, QStringLiteral("Service centre window (客服中心模块工具（侧边）)"));
    drawFrame(QStringLiteral("frame_shopfavourites.png"), 380, 300, 30, QStringLiteral("Shop favourites window (店铺收藏工具)"));
    drawFrame(QStringLiteral("frame_fullscreen.png"), 500, 400, 30, QStringLiteral("Full-screen module window (全屏模块工具)"));
    drawFrame(QStringLiteral("frame_footer.png"), 950, 400, 30, QStringLiteral("Shop footer window (店铺尾页模块工具)"));
    drawFrame(QStringLiteral("frame_side.png"), 450, 400, 25, QStringLiteral("Side module window (侧边模块工具)"));
    drawFrame(QStringLiteral("frame_colourpicker.png"), 196, 108, 28, QStringLiteral("Screen colour picker (no title text)"));
    drawFrame(QStringLiteral("frame_swapper.png"), 600, 450, 25, QStringLiteral("Image-address swapper window (no title text)"));
}

// ------------------------------------------------------------ carousel --

void carouselDots(QPainter& p, int current)
{
    const qreal y = 184;
    qreal x = 375 - (3 * 14 + 26) / 2.0;
    for (int i = 0; i < 4; ++i) {
        const qreal w = i == current ? 26 : 8;
        p.fillPath(rounded({x, y - 4, w, 8}, 4), i == current ? kWhite : withAlpha(kWhite, 130));
        x += w + 6;
    }
}

void pill(QPainter& p, const QRectF& r, const QString& s, const QFont& f, QColor ground, QColor ink)
{
    p.fillPath(rounded(r, r.height() / 2), ground);
    text(p, r, s, f, ink, Qt::AlignCenter);
}

QPainterPath bagPath(const QRectF& r)
{
    QPainterPath bag;
    bag.moveTo(r.left() + 8, r.top());
    bag.lineTo(r.right() - 8, r.top());
    bag.lineTo(r.right(), r.bottom() - 10);
    bag.quadTo(r.right(), r.bottom(), r.right() - 10, r.bottom());
    bag.lineTo(r.left() + 10, r.bottom());
    bag.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - 10);
    bag.closeSubpath();
    return bag;
}

QImage slideNew()
{
    QImage img = canvas(750, 200);
    Painter p(&img);
    p.fillRect(img.rect(), gradient({0, 0}, {750, 200}));
    p.fillPath(ellipse({610, 100}, 150), withAlpha(kWhite, 22));
    p.fillPath(ellipse({610, 100}, 105), withAlpha(kWhite, 22));
    p.fillPath(ellipse({60, 210}, 70), withAlpha(kWhite, 14));

    pill(p, {70, 32, 116, 24}, QStringLiteral("NEW ARRIVAL"), font(12, true, 1.5), kTealInk, kWhite);
    text(p, {66, 58, 400, 70}, QStringLiteral("新品上市"), font(54, true, 4), kWhite);
    text(p, {70, 124, 400, 24}, QStringLiteral("春夏新款 · 每周上新 · 抢先体验"), font(16, false, 1), kWhite);
    pill(p, {70, 152, 112, 28}, QStringLiteral("立即选购  ›"), font(14, true), kWhite, kDeepEnd);

    // Two shopping bags.
    const QRectF back(600, 58, 92, 104);
    shadow(p, bagPath(back), {0, 6}, 8, withAlpha(QColor(120, 20, 0), 70));
    p.fillPath(bagPath(back), QColor(0xFF, 0xD9, 0xBF));
    stroke(p, rounded({back.center().x() - 18, 38, 36, 40}, 14), QColor(0xFF, 0xD9, 0xBF), 6);
    const QRectF front(520, 72, 108, 112);
    stroke(p, rounded({front.center().x() - 22, 46, 44, 50}, 17), kWhite, 7);
    shadow(p, bagPath(front), {0, 6}, 8, withAlpha(QColor(120, 20, 0), 80));
    p.fillPath(bagPath(front), kWhite);
    drawGlyph(p, {front.center().x() - 24, front.top() + 30, 48, 48}, markGlyph, kOrange);
    p.fillPath(starPath({500, 58}, 10, 4), withAlpha(kWhite, 220));
    p.fillPath(starPath({706, 44}, 7, 3), withAlpha(kWhite, 200));
    carouselDots(p, 0);
    return img;
}

void truck(QPainter& p, QPointF o)
{
    const QPainterPath box = rounded({o.x(), o.y(), 150, 86}, 10);
    shadow(p, box, {0, 5}, 7, withAlpha(QColor(150, 60, 0), 60));
    p.fillPath(box, gradient(o, o + QPointF(150, 86)));
    QPainterPath cab;
    cab.moveTo(o.x() + 154, o.y() + 22);
    cab.lineTo(o.x() + 196, o.y() + 22);
    cab.lineTo(o.x() + 222, o.y() + 52);
    cab.lineTo(o.x() + 222, o.y() + 80);
    cab.quadTo(o.x() + 222, o.y() + 86, o.x() + 216, o.y() + 86);
    cab.lineTo(o.x() + 154, o.y() + 86);
    cab.closeSubpath();
    p.fillPath(cab, kTeal);
    p.fillPath(polyline({{o.x() + 168, o.y() + 32}, {o.x() + 192, o.y() + 32}, {o.x() + 208, o.y() + 52},
                         {o.x() + 168, o.y() + 52}},
                        true),
               QColor(0xD8, 0xF6, 0xF2));
    for (qreal x : {o.x() + 36, o.x() + 120, o.x() + 192}) {
        p.fillPath(ellipse({x, o.y() + 90}, 16), kInk);
        p.fillPath(ellipse({x, o.y() + 90}, 6), QColor(0xEE, 0xEE, 0xEE));
    }
    text(p, {o.x(), o.y() + 8, 150, 60}, QStringLiteral("包邮"), font(34, true, 3), kWhite, Qt::AlignCenter);
    for (int i = 0; i < 3; ++i)
        stroke(p, polyline({{o.x() - 60 + i * 12, o.y() + 30 + i * 18}, {o.x() - 18 + i * 6, o.y() + 30 + i * 18}}),
               withAlpha(kOrange, 120 - i * 30), 5);
}

QImage slideShipping()
{
    QImage img = canvas(750, 200);
    Painter p(&img);
    p.fillRect(img.rect(), gradient({0, 0}, {750, 0}, QColor(0xFF, 0xFA, 0xF5), QColor(0xFF, 0xEB, 0xDB)));
    p.fillPath(polyline({{640, 0}, {750, 0}, {750, 200}, {560, 200}}, true), withAlpha(kOrange, 36));
    p.fillPath(polyline({{700, 0}, {750, 0}, {750, 200}, {640, 200}}, true), withAlpha(kOrange, 50));
    p.fillRect(QRectF(40, 150, 320, 3), withAlpha(kOrange, 60));
    truck(p, {90, 44});

    text(p, {388, 38, 330, 64}, QStringLiteral("全场包邮"), font(54, true, 4), kRed);
    text(p, {392, 102, 330, 26}, QStringLiteral("满 99 元全国包邮 · 闪电发货"), font(17, false, 1), kInk);
    pill(p, {392, 140, 112, 28}, QStringLiteral("查看详情  ›"), font(14, true), kDeep, kWhite);
    pill(p, {514, 140, 112, 28}, QStringLiteral("48小时发货"), font(13, false), withAlpha(kTeal, 40), kTealInk);

    // Dots on a light slide need a darker ground.
    p.fillPath(rounded({333, 176, 84, 16}, 8), withAlpha(kInk, 40));
    carouselDots(p, 1);
    return img;
}

QImage slideSale()
{
    QImage img = canvas(750, 200);
    Painter p(&img);
    p.fillRect(img.rect(), gradient({0, 0}, {750, 200}, kDeepEnd, kDeepest));
    QRadialGradient light(QPointF(170, 100), 230);
    light.setColorAt(0, withAlpha(QColor(0xFF, 0xB0, 0x40), 50));
    light.setColorAt(1, withAlpha(QColor(0xFF, 0xB0, 0x40), 0));
    p.fillRect(img.rect(), light);
    // Rays behind the badge.
    p.save();
    p.translate(170, 100);
    for (int i = 0; i < 12; ++i) {
        p.fillPath(polyline({{0, 0}, {-18, -260}, {18, -260}}, true), withAlpha(kWhite, 16));
        p.rotate(30);
    }
    p.restore();
    const QPainterPath badge = ellipse({170, 100}, 74);
    shadow(p, badge, {0, 6}, 8, withAlpha(QColor(100, 10, 0), 90));
    p.fillPath(badge, kWhite);
    stroke(p, ellipse({170, 100}, 66), withAlpha(kOrange, 90), 2);
    text(p, {96, 44, 148, 82}, QStringLiteral("5折"), font(58, true), kRed, Qt::AlignCenter);
    text(p, {96, 118, 148, 24}, QStringLiteral("全场低至"), font(15, false, 2), kInk, Qt::AlignCenter);

    text(p, {300, 34, 420, 64}, QStringLiteral("限时折扣"), font(54, true, 4), kWhite);
    text(p, {304, 98, 420, 24}, QStringLiteral("精选好物 · 每日限量 · 手慢无"), font(16, false, 1), kWhite);
    text(p, {304, 134, 70, 30}, QStringLiteral("距结束"), font(14), kWhite);
    const QStringList digits = {QStringLiteral("02"), QStringLiteral("15"), QStringLiteral("36")};
    qreal x = 362;
    for (int i = 0; i < 3; ++i) {
        p.fillPath(rounded({x, 134, 40, 30}, 6), withAlpha(QColor(0x40, 0x08, 0x00), 120));
        text(p, {x, 134, 40, 30}, digits[i], font(18, true), kWhite, Qt::AlignCenter);
        if (i < 2)
            text(p, {x + 40, 134, 16, 30}, QStringLiteral(":"), font(18, true), kWhite, Qt::AlignCenter);
        x += 56;
    }
    pill(p, {542, 134, 110, 30}, QStringLiteral("马上抢  ›"), font(15, true), kWhite, kDeepEnd);
    carouselDots(p, 2);
    return img;
}

// A small browser window showing a carousel: the picture of what the tool makes.
void browserMock(QPainter& p, const QRectF& r)
{
    const QPainterPath win = rounded(r, 10);
    shadow(p, win, {0, 6}, 9, withAlpha(QColor(150, 70, 20), 70));
    p.fillPath(win, kWhite);
    p.save();
    p.setClipPath(win);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 22), QColor(0xF4, 0xEE, 0xE9));
    p.restore();
    for (int i = 0; i < 3; ++i)
        p.fillPath(ellipse({r.left() + 14 + i * 12, r.top() + 11}, 3.5),
                   i == 0 ? kOrange : i == 1 ? QColor(0xFF, 0xC4, 0x8C) : kTeal);
    p.fillPath(rounded({r.left() + 60, r.top() + 6, r.width() - 76, 10}, 5), kWhite);
    const QRectF slide(r.left() + 12, r.top() + 32, r.width() - 24, 66);
    p.fillPath(rounded(slide, 6), gradient(slide.topLeft(), slide.bottomRight()));
    p.fillPath(polyline({{slide.left() + 20, slide.bottom()}, {slide.left() + 62, slide.top() + 22},
                         {slide.left() + 92, slide.bottom() - 18}, {slide.left() + 110, slide.bottom() - 30},
                         {slide.left() + 150, slide.bottom()}},
                        true),
               withAlpha(kWhite, 70));
    p.fillPath(ellipse({slide.right() - 30, slide.top() + 20}, 9), withAlpha(kWhite, 160));
    p.fillPath(rounded({slide.center().x() - 18, slide.bottom() - 10, 14, 4}, 2), kWhite);
    p.fillPath(ellipse({slide.center().x() + 4, slide.bottom() - 8}, 2), withAlpha(kWhite, 150));
    p.fillPath(ellipse({slide.center().x() + 12, slide.bottom() - 8}, 2), withAlpha(kWhite, 150));
    for (int i = 0; i < 3; ++i) {
        const QRectF cell(r.left() + 12 + i * ((r.width() - 24 + 8) / 3), slide.bottom() + 10,
                          (r.width() - 24 - 16) / 3, 24);
        p.fillPath(rounded(cell, 4), i == 1 ? withAlpha(kTeal, 50) : kPale);
    }
}

QImage slideBrand()
{
    QImage img = canvas(750, 200);
    Painter p(&img);
    p.fillRect(img.rect(), gradient({0, 0}, {0, 200}, kWhite, kCream));
    p.fillPath(ellipse({640, 30}, 130), withAlpha(kOrange, 22));
    p.fillPath(ellipse({700, 190}, 90), withAlpha(kTeal, 22));
    drawMarkTile(p, {62, 50, 86, 86}, false);

    QFont big = font(38, true, 1);
    const QString a = QStringLiteral("店铺装修 · ");
    text(p, {170, 40, 400, 56}, a, big, kInk);
    text(p, {170 + textWidth(a, big), 40, 300, 56}, QStringLiteral("Qarvelo"), big, kOrange);
    text(p, {172, 96, 380, 24}, QStringLiteral("全屏轮播 · 导航样式 · 客服中心 · 店铺尾页"), font(15, false, 1), kMuted);
    pill(p, {172, 132, 150, 30}, QStringLiteral("一键生成装修代码"), font(14, true), kDeep, kWhite);
    browserMock(p, {520, 28, 190, 134});
    p.fillPath(rounded({333, 176, 84, 16}, 8), withAlpha(kInk, 40));
    carouselDots(p, 3);
    return img;
}

// One picture of a built-in handle style: the normal state on top, the
// current state 20 pixels down (the snippet shows it at 0 -20px).
using HandleDraw = std::function<void(QPainter&, QPointF, bool)>;

void handleDot(QPainter& p, QPointF c, bool on)
{
    p.fillPath(ellipse(c, 6), on ? kOrange : withAlpha(kInk, 110));
    stroke(p, ellipse(c, 6), kWhite, 1.6);
}

void handleRing(QPainter& p, QPointF c, bool on)
{
    if (on) {
        p.fillPath(ellipse(c, 7), kWhite);
        p.fillPath(ellipse(c, 4.2), kOrange);
    } else {
        p.fillPath(ellipse(c, 6.5), withAlpha(kInk, 60));
        stroke(p, ellipse(c, 5.5), kWhite, 2);
    }
}

void handleSquare(QPainter& p, QPointF c, bool on)
{
    const QRectF r(c.x() - 6, c.y() - 6, 12, 12);
    p.fillPath(rounded(r, 3), on ? kOrange : withAlpha(kWhite, 200));
    stroke(p, rounded(r, 3), on ? kWhite : withAlpha(kInk, 90), 1.2);
}

void handleBar(QPainter& p, QPointF c, bool on)
{
    const QRectF r(c.x() - 8, c.y() - 3, 16, 6);
    p.fillPath(rounded(r, 3), on ? kOrange : withAlpha(kWhite, 210));
    stroke(p, rounded(r, 3), on ? withAlpha(kWhite, 230) : withAlpha(kInk, 80), 1);
}

void handleDiamond(QPainter& p, QPointF c, bool on)
{
    const QPainterPath d = polyline({{c.x(), c.y() - 7}, {c.x() + 7, c.y()}, {c.x(), c.y() + 7}, {c.x() - 7, c.y()}}, true);
    p.fillPath(d, on ? kTeal : withAlpha(kWhite, 210));
    stroke(p, d, on ? kWhite : withAlpha(kInk, 90), 1.2);
}

void handleHeart(QPainter& p, QPointF c, bool on)
{
    const QPainterPath h = heartPath({c.x(), c.y() + 0.5}, 15);
    p.fillPath(h, on ? kRed : withAlpha(kWhite, 210));
    stroke(p, h, on ? kWhite : withAlpha(kInk, 90), 1.1);
}

const HandleDraw kHandles[6] = {handleDot, handleRing, handleSquare, handleBar, handleDiamond, handleHeart};

// Arrow pictures: three pairs, the right arrow mirrors the left one.
void arrowPicture(QPainter& p, int type)
{
    switch (type) {
    case 0: {  // dark translucent tab with a white chevron
        p.fillPath(rounded({0, 0, 40, 64}, 8), withAlpha(QColor(0x1E, 0x1E, 0x1E), 120));
        stroke(p, polyline({{24, 18}, {12, 32}, {24, 46}}), kWhite, 4.5);
        break;
    }
    case 1: {  // orange disc
        const QPainterPath disc = ellipse({24, 24}, 22);
        shadow(p, disc, {0, 2}, 3, withAlpha(QColor(120, 30, 0), 80));
        p.fillPath(disc, gradient({2, 2}, {46, 46}, kOrange, kRed));  // on the shop's pages: the bright orange
        stroke(p, polyline({{28, 14}, {18, 24}, {28, 34}}), kWhite, 4.5);
        break;
    }
    default: {  // white outline ring
        p.fillPath(ellipse({24, 24}, 22), withAlpha(QColor(0, 0, 0), 40));
        stroke(p, ellipse({24, 24}, 20.5), kWhite, 2.5);
        stroke(p, polyline({{27, 15}, {18, 24}, {27, 33}}), kWhite, 3);
        break;
    }
    }
}

void drawCarousel()
{
    gSection = QStringLiteral("Carousel window: ");
    saveGif({slideNew(), slideShipping(), slideSale(), slideBrand()}, {500, 300, 300, 300},
            QStringLiteral("carousel_default.gif"),
            QStringLiteral("default preview picture (图片框EX1): four sample shop-banner slides"));

    for (int s = 0; s < 6; ++s) {
        QImage sample = canvas(40, 20);
        QImage hosted = canvas(20, 40);
        {
            Painter p(&sample);
            kHandles[s](p, {10, 10}, false);
            kHandles[s](p, {30, 10}, true);
            Painter h(&hosted);
            kHandles[s](h, {10, 10}, false);
            kHandles[s](h, {10, 30}, true);
        }
        save(sample, QStringLiteral("handle_sample%1.png").arg(s + 1),
             QStringLiteral("sample of handle style %1 beside 样式%2 (normal and current state)")
                 .arg(s + 1)
                 .arg(QStringList{"一", "二", "三", "四", "五", "六"}[s]));
        save(hosted, QStringLiteral("hosted/carousel_handle%1.png").arg(s + 1),
             QStringLiteral("built-in handle picture %1: normal state at 0 0, current state at 0 -20px").arg(s + 1));
    }
    const QSize arrowSize[3] = {{40, 64}, {48, 48}, {48, 48}};
    for (int t = 0; t < 3; ++t) {
        QImage left = canvas(arrowSize[t].width(), arrowSize[t].height());
        {
            Painter p(&left);
            arrowPicture(p, t);
        }
        const QImage right = left.mirrored(true, false);
        const QString name = QStringList{"箭头一", "箭头二", "箭头三"}[t];
        save(left, QStringLiteral("hosted/carousel_arrow%1_left.png").arg(t + 1),
             QStringLiteral("built-in left arrow of %1").arg(name));
        save(right, QStringLiteral("hosted/carousel_arrow%1_right.png").arg(t + 1),
             QStringLiteral("built-in right arrow of %1").arg(name));
    }
}

// ------------------------------------------------------ service banner --

// The messenger status picture: a pill "和我联系" with a chat bubble.
QImage statusPill()
{
    QImage img = canvas(77, 19);
    Painter p(&img);
    const QPainterPath shape = rounded({0.5, 0.5, 76, 18}, 9);
    p.fillPath(shape, gradient({0, 0}, {77, 0}));
    drawGlyph(p, {4, 2.5, 14, 14}, bubbleGlyph, kWhite);
    text(p, {19, 0, 56, 19}, QStringLiteral("和我联系"), font(11.5, true), kWhite, Qt::AlignCenter);
    return img;
}

QImage bubbleIcon(int size, QColor c)
{
    QImage img = canvas(size, size);
    Painter p(&img);
    drawGlyph(p, {0, 0, qreal(size), qreal(size)}, bubbleGlyph, c);
    return img;
}

void drawServiceBanner()
{
    gSection = QStringLiteral("Service banner window: ");
    QImage base = canvas(950, 105);
    {
        Painter p(&base);
        p.fillRect(base.rect(), gradient({0, 0}, {950, 0}, kCream, kWhite));
        p.fillPath(ellipse({900, 10}, 70), withAlpha(kOrange, 14));
        p.fillPath(ellipse({560, 120}, 60), withAlpha(kTeal, 12));
        const QPainterPath block = polyline({{0, 0}, {272, 0}, {246, 105}, {0, 105}}, true);
        p.fillPath(block, gradient({0, 0}, {272, 105}, kDeepEnd, kDeepest));
        p.fillPath(polyline({{272, 0}, {280, 0}, {254, 105}, {246, 105}}, true), withAlpha(kTeal, 200));
        drawGlyph(p, {24, 22, 54, 54}, headsetGlyph, kWhite);
        text(p, {92, 16, 170, 36}, QStringLiteral("在线客服"), font(28, true, 2), kWhite);
        text(p, {94, 50, 170, 16}, QStringLiteral("SERVICE ONLINE"), font(11, true, 2.5), kWhite);
        text(p, {94, 70, 170, 18}, QStringLiteral("9:00 - 23:00 竭诚为您服务"), font(11.5), kWhite);
        p.fillRect(QRectF(246, 101, 704, 4), withAlpha(kOrange, 90));
    }
    save(base, QStringLiteral("banner_base.jpg"),
         QStringLiteral("built-in base picture (图片框EX_底图); free area right of x 290 for avatars and entries; "
                        "also the picture behind the built-in base picture address"));

    saveGif({statusPill()}, {0}, QStringLiteral("messenger_status.gif"),
            QStringLiteral("sample of status style 1 (图片框EX_风格1); also the status picture of the service "
                           "centre preview (图片框EX1–5)"),
            kWhite);
    saveGif({bubbleIcon(16, kOrange)}, {0}, QStringLiteral("messenger_icon.gif"),
            QStringLiteral("sample of status style 2 (图片框EX_风格2)"), kWhite);

    QImage link = canvas(60, 20);
    {
        Painter p(&link);
        p.fillPath(rounded({0.5, 0.5, 59, 19}, 3), withAlpha(kTeal, 60));
        QPen dash(QColor(0x0E, 0x8C, 0x7E), 1, Qt::DashLine);
        dash.setDashPattern({3, 2});
        p.setPen(dash);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0.5, 0.5, 59, 19), 3, 3);
        stroke(p, rounded({8, 7.5, 8, 5}, 2.5), QColor(0x0E, 0x8C, 0x7E), 1.4);
        stroke(p, rounded({13, 7.5, 8, 5}, 2.5), QColor(0x0E, 0x8C, 0x7E), 1.4);
        text(p, {22, 0, 36, 20}, QStringLiteral("链接"), font(11.5, true), kTealInk, Qt::AlignCenter);
    }
    save(link, QStringLiteral("link_area.png"),
         QStringLiteral("sample of a link area (图片框EX_链接), also the picture of every link area added"));
}

// A flat customer-service avatar wearing a headset.
struct AvatarLook {
    QColor ground, hair, shirt;
    int style;  // female: 0 long, 1 bob, 2 ponytail, 3 bun; male: 0 short, 1 quiff, 2 side part
    bool female, glasses;
};

QImage avatar(const AvatarLook& a)
{
    QImage img = canvas(62, 62);
    Painter p(&img);
    p.scale(0.62, 0.62);
    p.fillRect(QRectF(0, 0, 100, 100), gradient({0, 0}, {0, 100}, a.ground.lighter(108), a.ground));
    const QColor skin(0xFF, 0xDD, 0xC2), skinShade(0xF2, 0xC4, 0xA2);

    if (a.female && (a.style == 0 || a.style == 1))
        p.fillPath(rounded({22, 20, 56, a.style == 0 ? 74.0 : 50.0}, 24), a.hair);
    if (a.female && a.style == 2)
        p.fillPath(ellipse({78, 38}, 11, 15), a.hair);
    if (a.female && a.style == 3)
        p.fillPath(ellipse({50, 14}, 12), a.hair);

    p.fillPath(rounded({12, 76, 76, 40}, 20), a.shirt);
    p.fillPath(polyline({{40, 76}, {50, 90}, {60, 76}}, true), kWhite);
    p.fillRect(QRectF(43, 60, 14, 18), skinShade);
    p.fillPath(ellipse({28, 48}, 4.5), skinShade);
    p.fillPath(ellipse({72, 48}, 4.5), skinShade);
    p.fillPath(ellipse({50, 46}, 21, 24), skin);

    QPainterPath hair;
    if (a.female) {
        hair.moveTo(28, 50);
        hair.cubicTo(24, 14, 76, 14, 72, 50);
        hair.quadTo(68, 32, 50, 30);
        hair.quadTo(36, 34, 28, 50);
    } else {
        const qreal top = a.style == 1 ? 8 : 13;
        hair.moveTo(29, 44);
        hair.cubicTo(26, top, 74, top, 71, 44);
        hair.quadTo(70, 32, a.style == 2 ? 44 : 60, 30);
        hair.quadTo(40, 33, 33, 30);
        hair.quadTo(30, 36, 29, 44);
    }
    p.fillPath(hair, a.hair);

    p.fillPath(ellipse({42, 48}, 2.8, 3.2), kInk);
    p.fillPath(ellipse({58, 48}, 2.8, 3.2), kInk);
    p.fillPath(ellipse({37, 56}, 4, 2.5), withAlpha(QColor(0xFF, 0x8A, 0x80), 90));
    p.fillPath(ellipse({63, 56}, 4, 2.5), withAlpha(QColor(0xFF, 0x8A, 0x80), 90));
    QPainterPath smile;
    smile.moveTo(44, 58);
    smile.quadTo(50, 63, 56, 58);
    stroke(p, smile, QColor(0xC0, 0x5A, 0x3A), 2.4);
    if (a.glasses) {
        stroke(p, ellipse({42, 48}, 6.5), kInk, 2);
        stroke(p, ellipse({58, 48}, 6.5), kInk, 2);
        stroke(p, polyline({{48.5, 47}, {51.5, 47}}), kInk, 2);
    }

    // Headset.
    QPainterPath band;
    band.arcMoveTo(QRectF(24, 14, 52, 60), 170);
    band.arcTo(QRectF(24, 14, 52, 60), 170, -160);
    stroke(p, band, QColor(0x3A, 0x3A, 0x3A), 4);
    p.fillPath(rounded({21, 40, 9, 16}, 4), QColor(0x3A, 0x3A, 0x3A));
    p.fillPath(rounded({70, 40, 9, 16}, 4), QColor(0x3A, 0x3A, 0x3A));
    QPainterPath mic;
    mic.moveTo(26, 55);
    mic.quadTo(28, 66, 40, 65);
    stroke(p, mic, QColor(0x3A, 0x3A, 0x3A), 2.5);
    p.fillPath(ellipse({42, 65}, 3), kTeal);
    return img;
}

void drawAvatars()
{
    gSection = QStringLiteral("Service banner, built-in avatars: ");
    const QColor grounds[] = {QColor(0xFF, 0xE3, 0xD1), QColor(0xD3, 0xF4, 0xEF), QColor(0xFF, 0xEE, 0xC2),
                              QColor(0xFF, 0xDB, 0xE2), QColor(0xE4, 0xE6, 0xFF), QColor(0xE3, 0xF3, 0xD6),
                              QColor(0xFF, 0xE8, 0xD6)};
    const QColor hairs[] = {QColor(0x2E, 0x22, 0x1E), QColor(0x6B, 0x3E, 0x26), QColor(0x1F, 0x1F, 0x24),
                            QColor(0x8A, 0x4B, 0x2A), QColor(0x4A, 0x30, 0x26), QColor(0x2B, 0x2B, 0x36),
                            QColor(0x7A, 0x45, 0x22)};
    const QColor shirts[] = {kOrange, kTeal, QColor(0xFF, 0x8F, 0x4D), QColor(0x3D, 0x5A, 0x80), kRed,
                             QColor(0x0E, 0x8C, 0x7E), QColor(0xE8, 0x5D, 0x75)};
    for (int i = 0; i < 13; ++i) {
        const bool female = i < 7;
        const int k = female ? i : i - 7;
        const AvatarLook look{grounds[(i * 3) % 7], hairs[(i * 5 + 1) % 7], shirts[(i * 2 + (female ? 0 : 1)) % 7],
                              female ? k % 4 : k % 3, female, !female && (k == 1 || k == 4)};
        save(avatar(look), QStringLiteral("hosted/avatar%1.png").arg(i + 1, 2, 10, QChar(u'0')),
             QStringLiteral("built-in avatar %1 (%2)").arg(i + 1).arg(female ? "female set" : "male set"));
    }
}

// -------------------------------------------------------- window banners --

// A header picture of a tool window: orange ground, a glyph tile, a title
// and a subtitle, drawn within `content` (the part the picture box shows).
void headerBanner(QPainter& p, const QRectF& all, const QRectF& content, const Glyph& glyph, const QString& title,
                  const QString& subtitle, qreal titlePx)
{
    p.fillRect(all, gradient(all.topLeft(), all.topRight()));
    QRadialGradient glow(QPointF(all.right() - all.width() * 0.15, all.top()), all.width() * 0.45);
    glow.setColorAt(0, withAlpha(kWhite, 20));
    glow.setColorAt(1, withAlpha(kWhite, 0));
    p.fillRect(all, glow);
    p.fillPath(ellipse({all.right() - 40, all.bottom() + 10}, all.height() * 0.8), withAlpha(kWhite, 16));
    const qreal t = content.height() - 20;
    const QRectF tile(content.left() + 18, content.center().y() - t / 2, t, t);
    p.fillPath(rounded(tile, t * 0.26), withAlpha(kWhite, 48));
    drawGlyph(p, tile.adjusted(t * 0.18, t * 0.18, -t * 0.18, -t * 0.18), glyph, kWhite);
    const qreal x = tile.right() + 14;
    const qreal subPx = qMax<qreal>(11, titlePx * 0.5);
    const qreal block = titlePx * 1.25 + subPx * 1.5;
    const qreal top = content.center().y() - block / 2;
    text(p, {x, top, all.width() - x, titlePx * 1.25}, title, font(titlePx, true, 2), kWhite);
    text(p, {x + 1, top + titlePx * 1.25, all.width() - x, subPx * 1.5}, subtitle, font(subPx, false, 0.5), kWhite);
}

QImage headerPicture(int w, int h, const QRectF& content, const Glyph& glyph, const QString& title,
                     const QString& subtitle, qreal titlePx)
{
    QImage img = canvas(w, h);
    Painter p(&img);
    headerBanner(p, {0, 0, qreal(w), qreal(h)}, content, glyph, title, subtitle, titlePx);
    return img;
}

void drawBackgroundWindow()
{
    gSection = QStringLiteral("Page background window: ");
    const QImage img = headerPicture(380, 80, {0, 0, 380, 70}, backgroundGlyph, QStringLiteral("自定义背景"),
                                     QStringLiteral("整页背景图 · 突破200KB限制"), 22);
    saveGif({img}, {0}, QStringLiteral("background_banner.gif"),
            QStringLiteral("banner (图片框EX1, shown in 380×70; the content sits in the upper 70 px)"));
}

void drawFullScreenWindow()
{
    gSection = QStringLiteral("Full-screen module window: ");
    save(headerPicture(500, 80, {0, 0, 500, 80}, fullscreenGlyph, QStringLiteral("全屏模块"),
                       QStringLiteral("单张图片 · 切片热点 · 任意代码，一键铺满整屏"), 24), QStringLiteral("fullscreen_banner.png"), QStringLiteral("banner (图片框EX1)"));

    // "一键全屏": four corner arrows breathing outwards.
    QList<QImage> frames;
    for (const qreal grow : {0.0, 3.0, 6.0, 3.0}) {
        QImage f = canvas(150, 50, kCream);
        Painter p(&f);
        const QRectF pillRect(4, 5, 142, 40);
        p.fillPath(rounded(pillRect, 20), withAlpha(kOrange, 28));
        const QRectF box(22 - grow / 2, 13 - grow / 2, 32 + grow, 24 + grow);
        p.fillPath(rounded({30, 18, 16, 14}, 2.5), kOrange);
        for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()}) {
            const qreal sx = corner.x() < box.center().x() ? 6 : -6;
            const qreal sy = corner.y() < box.center().y() ? 6 : -6;
            stroke(p, polyline({corner + QPointF(0, sy), corner, corner + QPointF(sx, 0)}), kRed, 2.6);
        }
        text(p, {62, 5, 84, 40}, QStringLiteral("一键全屏"), font(17, true, 1), kDeepEnd, Qt::AlignVCenter);
        frames.push_back(f);
    }
    saveGif(frames, {60, 15, 60, 15}, QStringLiteral("fullscreen_badge.gif"),
            QStringLiteral("decoration beside the help button (图片框EX2, shown in 120×40)"));
}

void drawSideWindow()
{
    gSection = QStringLiteral("Side module window: ");
    // A page with a side strip floating up and down beside the content column.
    QList<QImage> frames;
    for (const qreal dy : {0.0, -3.0, -5.0, -3.0, 0.0, 2.0}) {
        QImage f = canvas(450, 80);
        Painter p(&f);
        headerBanner(p, {0, 0, 450, 80}, {0, 0, 300, 80}, sideGlyph, QStringLiteral("侧边模块"),
                     QStringLiteral("左右悬浮 · 自由偏移"), 24);
        const QRectF page(320, 12, 96, 68);
        p.fillPath(rounded(page.adjusted(0, 0, 0, 10), 6), withAlpha(kWhite, 235));
        p.fillRect(QRectF(page.left(), page.top() + 8, page.width(), 1), withAlpha(kOrange, 60));
        for (int i = 0; i < 3; ++i)
            p.fillPath(ellipse({page.left() + 7 + i * 6, page.top() + 4.5}, 2), withAlpha(kOrange, 140));
        p.fillPath(rounded({page.left() + 18, page.top() + 14, 60, 16}, 3), kPale);
        p.fillPath(rounded({page.left() + 18, page.top() + 34, 28, 30}, 3), kPale);
        p.fillPath(rounded({page.left() + 50, page.top() + 34, 28, 30}, 3), kPale);
        const QRectF strip(page.right() + 6, 24 + dy, 16, 42);
        shadow(p, rounded(strip, 4), {0, 2}, 3, withAlpha(QColor(120, 30, 0), 90));
        p.fillPath(rounded(strip, 4), gradient(strip.topLeft(), strip.bottomLeft(), kTeal, QColor(0x0E, 0x8C, 0x7E)));
        for (int i = 0; i < 3; ++i)
            p.fillPath(rounded({strip.left() + 4, strip.top() + 7 + i * 10, 8, 5}, 2), withAlpha(kWhite, 220));
        frames.push_back(f);
    }
    saveGif(frames, {40, 12, 40, 12, 40, 12}, QStringLiteral("side_banner.gif"),
            QStringLiteral("banner (图片框EX1), a floating side strip beside a page"));
}

void drawSwapperWindow()
{
    gSection = QStringLiteral("Image-address swapper window: ");
    save(headerPicture(600, 70, {0, 0, 600, 70}, swapGlyph, QStringLiteral("换图址器"),
                       QStringLiteral("切片代码里的图片地址，一键换成图片空间地址"), 22), QStringLiteral("swapper_banner.png"), QStringLiteral("banner (图片框EX2)"));

    // Between "PS切片DW代码" and "图片空间图片代码": code turns into hosted pictures.
    QImage mid = canvas(265, 60, kCream);
    {
        Painter p(&mid);
        const QRectF code(8, 8, 62, 44);
        p.fillPath(rounded(code, 6), kWhite);
        stroke(p, rounded(code, 6), kLine, 1.5);
        text(p, code.adjusted(0, 0, 0, -14), QStringLiteral("</>"), font(15, true), kOrange, Qt::AlignCenter);
        for (int i = 0; i < 2; ++i)
            p.fillPath(rounded({code.left() + 10, code.bottom() - 14 + i * 6, i ? 28.0 : 42.0, 3}, 1.5), kLine);
        // Slices travelling along the arrow.
        for (int i = 0; i < 3; ++i) {
            const QRectF s(88 + i * 26, 22 - (i % 2) * 4, 18, 14);
            p.fillPath(rounded(s, 3), withAlpha(kOrange, 90 + i * 50));
        }
        stroke(p, polyline({{84, 44}, {172, 44}}), withAlpha(kOrange, 160), 2.5);
        stroke(p, polyline({{165, 38}, {173, 44}, {165, 50}}), withAlpha(kOrange, 200), 2.5);
        const QRectF pics(188, 8, 68, 44);
        p.fillPath(rounded(pics.translated(6, -4), 6), kPale);
        p.fillPath(rounded(pics, 6), gradient(pics.topLeft(), pics.bottomRight()));
        p.fillPath(polyline({{pics.left() + 8, pics.bottom() - 6}, {pics.left() + 26, pics.top() + 16},
                             {pics.left() + 38, pics.bottom() - 16}, {pics.left() + 46, pics.bottom() - 22},
                             {pics.right() - 8, pics.bottom() - 6}},
                            true),
                   withAlpha(kWhite, 190));
        p.fillPath(ellipse({pics.right() - 16, pics.top() + 12}, 5), kWhite);
        p.fillPath(ellipse({pics.right(), pics.top() + 2}, 9), kTeal);
        stroke(p, polyline({{pics.right() - 4, pics.top() + 2}, {pics.right() - 1, pics.top() + 5},
                            {pics.right() + 4, pics.top() - 1}}),
               kWhite, 2);
    }
    save(mid, QStringLiteral("swapper_flow.jpg"),
         QStringLiteral("picture between the two box titles (图片框EX1): sliced code becomes hosted pictures"));
}

// -------------------------------------------------------- service centre --

void drawServiceCentre()
{
    gSection = QStringLiteral("Service centre window: ");
    // The preview box shows 180×190 of it, so everything that matters sits there.
    QImage fav = canvas(190, 212);
    {
        Painter p(&fav);
        p.fillRect(fav.rect(), gradient({0, 0}, {0, 212}, kWhite, kCream));
        p.fillRect(QRectF(0, 0, 190, 5), gradient({0, 0}, {190, 0}));
        const qreal cx = 90;
        const QPainterPath medal = ellipse({cx, 58}, 38);
        shadow(p, medal, {0, 4}, 6, withAlpha(QColor(200, 70, 0), 80));
        p.fillPath(medal, gradient({cx - 38, 20}, {cx + 38, 96}));
        stroke(p, ellipse({cx, 58}, 32), withAlpha(kWhite, 120), 1.5);
        p.fillPath(heartPath({cx, 60}, 42), kWhite);
        p.fillPath(sparklePath({cx + 34, 22}, 9), kTeal);
        text(p, {0, 102, 180, 32}, QStringLiteral("收藏本店"), font(25, true, 3), kRed, Qt::AlignCenter);
        text(p, {0, 132, 180, 18}, QStringLiteral("收藏有礼 · 上新早知道"), font(12, false, 1), kMuted, Qt::AlignCenter);
        pill(p, {cx - 48, 156, 96, 26}, QStringLiteral("立即收藏"), font(13, true, 1), kDeep, kWhite);
        p.fillRect(QRectF(0, 194, 190, 18), kPale);
        text(p, {0, 194, 190, 18}, QStringLiteral("FAVORITE · 收藏店铺"), font(9.5, true, 1), kOrangeInk,
             Qt::AlignCenter);
    }
    saveGif({fav}, {0}, QStringLiteral("service_favourites.gif"),
            QStringLiteral("default favourites picture (图片框EX_店铺收藏); also the picture behind the built-in "
                           "favourites picture address"));

    QImage head = canvas(175, 43);
    {
        Painter p(&head);
        p.fillRect(head.rect(), gradient({0, 0}, {175, 43}, kDeepEnd, kDeepest));
        p.fillPath(ellipse({160, -6}, 34), withAlpha(kWhite, 14));
        drawGlyph(p, {10, 7, 29, 29}, headsetGlyph, kWhite);
        text(p, {46, 3, 125, 24}, QStringLiteral("客服中心"), font(18, true, 3), kWhite);
        text(p, {47, 25, 125, 14}, QStringLiteral("CUSTOMER SERVICE"), font(8.5, true, 1.2), kWhite);
        p.fillRect(QRectF(0, 41, 175, 2), kTeal);
    }
    save(head, QStringLiteral("service_header.jpg"),
         QStringLiteral("default header picture (图片框EX_客服中心); also the picture behind the built-in centre "
                        "header picture address"));

    QImage phone = canvas(17, 16);
    {
        Painter p(&phone);
        p.fillPath(rounded({3.5, 0.5, 10, 15}, 2.5), kOrange);
        p.fillRect(QRectF(5.5, 2.5, 6, 9), kWhite);
        p.fillPath(ellipse({8.5, 13.4}, 1.1), kWhite);
    }
    saveGif({phone}, {0}, QStringLiteral("phone_icon.gif"),
            QStringLiteral("phone icon (图片框EX_手机); also the snippet's built-in phone icon"), kWhite);

    QImage qq = canvas(25, 16);
    {
        Painter p(&qq);
        p.fillPath(rounded({0.5, 1.5, 24, 13}, 6.5), kTealInk);
        text(p, {0, 1, 25, 14}, QStringLiteral("QQ"), font(10, true, 0.5), kWhite, Qt::AlignCenter);
    }
    saveGif({qq}, {0}, QStringLiteral("qq_icon.gif"),
            QStringLiteral("QQ icon (图片框EX_手机1); also the snippet's built-in QQ icon"), kWhite);
}

// ----------------------------------------------------- shop favourites --

void drawShopFavourites()
{
    gSection = QStringLiteral("Shop favourites window: ");
    QImage img = canvas(190, 120);
    Painter p(&img);
    p.fillRect(img.rect(), gradient({0, 0}, {190, 120}, kOrange, kRed));  // on the shop's pages: the bright orange
    p.fillPath(ellipse({170, 10}, 46), withAlpha(kWhite, 26));
    p.fillPath(ellipse({10, 124}, 30), withAlpha(kWhite, 18));
    p.fillPath(ellipse({46, 50}, 28), kWhite);
    p.fillPath(heartPath({46, 52}, 32), kRed);
    text(p, {82, 22, 104, 32}, QStringLiteral("收藏本店"), font(22, true, 1), kWhite);
    text(p, {83, 52, 104, 18}, QStringLiteral("FAVORITE SHOP"), font(9.5, true, 1), withAlpha(kWhite, 210));
    pill(p, {84, 80, 88, 24}, QStringLiteral("收藏有礼  ›"), font(12, true), kWhite, kRed);
    p.end();
    saveGif({img}, {0}, QStringLiteral("hosted/shop_favourites.gif"),
            QStringLiteral("built-in shop favourites picture (the address in 编辑框EX2)"));
}

// -------------------------------------------------------------- footer --

QImage footerButton(int w, int h, bool top, int phase)
{
    QImage img = canvas(w, h);
    Painter p(&img);
    const QRectF r(0, 0, w, h);
    const QPainterPath shape = rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), 10);
    if (top) {
        p.fillPath(shape, QColor(0x33, 0x33, 0x33));
        const qreal lift = phase * 3;
        stroke(p, polyline({{24, 34 - lift}, {37.5, 20 - lift}, {51, 34 - lift}}), kOrange, 5);
        stroke(p, polyline({{37.5, 22 - lift}, {37.5, 44 - lift}}), kOrange, 5);
        text(p, {0, 46, qreal(w), 22}, QStringLiteral("TOP"), font(15, true, 2), kWhite, Qt::AlignCenter);
    } else {
        p.fillPath(shape, gradient(r.topLeft(), r.bottomRight(), kOrange, kRed));  // as on the shop's pages
        const qreal size = phase == 1 ? 40 : 34;
        p.fillPath(heartPath({37.5, 30}, size), kWhite);
        text(p, {0, 48, qreal(w), 20}, QStringLiteral("收藏本店"), font(13, true, 1), kWhite, Qt::AlignCenter);
    }
    return img;
}

void drawFooter()
{
    gSection = QStringLiteral("Shop footer window: ");
    const QColor matte(0xFF, 0xFB, 0xF7);
    QList<QImage> msg;
    msg.push_back(bubbleIcon(16, kOrange));
    msg.push_back(bubbleIcon(16, kTeal));
    saveGif(msg, {80, 40}, QStringLiteral("footer_messenger.gif"),
            QStringLiteral("messenger icon beside each contact (图片框EX_旺旺1, 图片框EX_旺旺2)"), matte);

    const auto buttonFrames = [](int w, int h, bool top) {
        QList<QImage> frames;
        for (int phase : {0, 1, 2, 1})
            frames.push_back(footerButton(w, h, top, top ? phase : phase % 2));
        return frames;
    };
    saveGif(buttonFrames(75, 75, false), {60, 20, 60, 20}, QStringLiteral("footer_favourites.gif"),
            QStringLiteral("favourites button (图片框EX_收藏)"), matte);
    saveGif(buttonFrames(75, 75, true), {60, 15, 15, 15}, QStringLiteral("footer_top.gif"),
            QStringLiteral("TOP button (图片框EX_TOP)"), matte);
    saveGif(buttonFrames(75, 76, false), {60, 20, 60, 20}, QStringLiteral("hosted/footer_favourites.gif"),
            QStringLiteral("built-in favourites-button picture of the footer snippet"), matte);
    saveGif(buttonFrames(75, 75, true), {60, 15, 15, 15}, QStringLiteral("hosted/footer_top.gif"),
            QStringLiteral("built-in TOP-button picture of the footer snippet (sits on black)"), QColor(0, 0, 0));
}

// The skin's pictures, drawn into every skinned window by the program's style.
void drawSkin()
{
    gSection = QStringLiteral("Skin of every window: ");
    QImage tick = canvas(12, 12);
    {
        Painter p(&tick);
        QPainterPath path(QPointF(2.6, 6.3));
        path.lineTo(5.0, 8.7);
        path.lineTo(9.6, 3.4);
        stroke(p, path, kWhite, 1.8);
    }
    save(tick, QStringLiteral("tick.png"), QStringLiteral("tick mark of a ticked check box, on the orange box"));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures OUTDIR\n");
        return 2;
    }
    gOut = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QTemporaryDir frames;
    if (!frames.isValid())
        fail(QStringLiteral("cannot create a temporary folder"));
    gFrames = frames.path();
    if (!QFontInfo(font(12)).family().contains(QStringLiteral("WenQuanYi")))
        fail(QStringLiteral("font \"WenQuanYi Micro Hei\" is missing (package fonts-wqy-microhei)"));

    drawLauncher();
    drawButtons();
    drawFrames();
    drawCarousel();
    drawServiceBanner();
    drawAvatars();
    drawBackgroundWindow();
    drawFullScreenWindow();
    drawSideWindow();
    drawSwapperWindow();
    drawServiceCentre();
    drawShopFavourites();
    drawFooter();
    drawSkin();

    // The twins at twice the size of what the program shows of its own.
    gScale = 2;
    drawLauncher();
    drawButtons();
    drawFrames();
    drawBackgroundWindow();
    drawFullScreenWindow();
    drawSwapperWindow();
    gScale = 1;

    const QString script = QStringLiteral(DRAW_SCRIPT_DIR "/make_gifs.sh");
    if (QProcess::execute(QStringLiteral("sh"), {script, gFrames, gOut}) != 0)
        fail(QStringLiteral("make_gifs.sh failed"));
    writeReadme();
    std::printf("draw_pictures: %d pictures in %s\n", int(gList.size()), qPrintable(gOut));
    return 0;
}
