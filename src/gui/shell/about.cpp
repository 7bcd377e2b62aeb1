#include "gui/shell/about.h"

#include <QLabel>

namespace vardolin::gui {

QString aboutText() {
    static const char* const lines[] = {
        "说明:",
        "本软件使用C++开发,界面使用Qt 6,Ping功能基于Asio实现.",
        "软件编译和测试环境为Windows 11,其他Windows系列理论上向下兼容,但没有测试,出现问题也不会进行适配.",
        "",
        "注意事项:",
        "1.使用IP配置功能需要以管理员身份运行.",
        "2.选择网卡后获取的网关为'route print'中的第一个默认网关地址,并不一定是当前网卡配置的网关.",
        "3.快速启动中启动批处理脚本可以运行,但无法显示窗口.",
        "4.IP扫描线程数过多会被安全设备识别为flood攻击,如果不确定网络路径内是否有安全设备,建议使用200线程,以免扫描被拦截影响结果.",
        "5.配置文件'config.json'支持手动修改,请确保格式正确.",
    };
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QLatin1Char('\n');
    return text;
}

QWidget* AboutWindow() {
    auto* label = new QLabel(aboutText());
    label->setObjectName(QStringLiteral("abouttext"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setAccessibleName(QStringLiteral("关于"));
    return label;
}

} // namespace vardolin::gui
