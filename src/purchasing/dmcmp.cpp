#include "purchasing/dmcmp.h"

Tfdmcmp *fdmcmp = nullptr;

Tfdmcmp::Tfdmcmp(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcmp"));
    if (!fdmcmp)
        fdmcmp = this;
    Csugerido = new db::ClientDataSet(sin_base_, QStringLiteral("Csugerido"), this);
    Csugerido->setObjectName(QStringLiteral("Csugerido"));
    Csugerido->addField(QStringLiteral("Articulo"), db::FieldType::Text, 15);
    Csugerido->addField(QStringLiteral("Bodega"), db::FieldType::Text, 2);
    Csugerido->addField(QStringLiteral("Sugerido"), db::FieldType::Decimal);
    Csugerido->addField(QStringLiteral("Unidad"), db::FieldType::Text, 8);
}

Tfdmcmp::~Tfdmcmp()
{
    if (fdmcmp == this)
        fdmcmp = nullptr;
}

void Tfdmcmp::abra_sugeridos()
{
    Csugerido->close();
    Csugerido->createDataSet();
}
