#pragma once

// The reservation (document type 17): goods of one or more warehouses set aside for a third party until
// an expiry date. It moves no stock and posts nothing; the database adds what its lines reserve to the
// items' reserved quantities (SABO_RESERVADO), which the stock check of every document holds apart, and
// takes it back on annulment, deletion and expiry (docs/reservas.md).
// Screens: Tfreservas (new), Tfedtreservas (consultation), Tfbuscreserva (search, annulment and the
// stock exit's picker), Tfreservart (the open reservations of an item), Tfimprreserva (print).

#include "documents/busquedadocumento.h"
#include "documents/definicion.h"
#include "documents/pantalladocumento.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QString>

class QPushButton;

namespace ui {
class DateBox;
}

namespace reservas {

const documentos::Definicion &definicion();
void registre_documento_reserva();

// The expiry a reservation dated `fecha` gets: 30 days later.
QDate vencimiento(const QDate &fecha);

// What a picked reservation hands back: its prefix as stored followed directly by its six-character
// number ("RS" and "000045" hand "RS000045").
QString texto_seleccion(const QString &prefijo, const QString &numero);
// The receiver's split of it: the prefix is every character but the last six, the number those six.
void divida_seleccion(const QString &texto, QString &prefijo, QString &numero);

// Releases the reservations whose expiry lies before today (LIBERE_RESERVAS_VENCIDAS): what they reserved
// is free again. Answers how many; errors go to the program's handler (0).
int libere_reservas_vencidas();

}  // namespace reservas

// "Reservas de mercancía": a new reservation (or, in Modo::Consulta, a stored one read only).
class Tfreservas : public TPantallaDocumento {
    Q_OBJECT

public:
    explicit Tfreservas(QWidget *parent = nullptr);
    ~Tfreservas() override;

    ui::DateBox *EdVence = nullptr;   // "Vence:" (RESE_VENCE)

    // The stock check of the current line (its item, warehouse, unit and quantity, with what the
    // document's other lines reserve of the item there). False: the line may not keep its quantity.
    bool linea_con_existencia();

protected:
    Tfreservas(Modo modo, QWidget *parent);

    void configure_campos() override;
    void configure_rejilla() override;
    void nueva_linea(db::ClientDataSet &ds) override;
    bool acepte_linea(db::ClientDataSet &ds) override;
    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    void fecha_cambiada() override;
    QString texto_pie() const override;
    bool codigo_digitado(QString codigo) override;

private:
    void cree_controles();
    void unidad_cambiada();
    void cantidad_cambiada();
    void bodega_cambiada();

    bool cambiando_cantidad_ = false;
};

class Tfedtreservas : public Tfreservas {
    Q_OBJECT
public:
    explicit Tfedtreservas(QWidget *parent = nullptr);
};

// "Búsqueda de reservas". Opened by the stock exit with fdm->seleccion_reserva set, it is its picker:
// "Enter: Selecciona" (or a double click) hands the reservation in focus back in fdmInv->id_reserva
// (reservas::texto_seleccion) and closes.
class Tfbuscreserva : public TBusquedaDocumento {
    Q_OBJECT
public:
    explicit Tfbuscreserva(QWidget *parent = nullptr);
    ~Tfbuscreserva() override;

    QPushButton *BtSeleccionar = nullptr;   // "Enter: Selecciona"
    bool seleccion() const { return seleccion_; }
    // The reservation in focus handed back; false without one.
    bool seleccione();

protected:
    void doble_clic() override;

private:
    bool seleccion_ = false;
};
