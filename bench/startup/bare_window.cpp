// Reference for the start-up benchmark: the least a Qt program does to show
// a window with one line of Chinese text.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("淘宝店铺装修"));
    label.show();
    return app.exec();
}
