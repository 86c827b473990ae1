#pragma once

// Tfbuscsalida ("Búsqueda de salidas de mercancía"): the document family's search over the stock
// exits. It finds an exit by number, concept, third party or reference, opens its consultation
// (Tfedtsalidas), annuls it and lets an administrator delete an annulled one. What annulling and
// deleting undo in stock and in the books is the database's (docs/salidas.md). An exit that wrote an
// entry into another company has that entry annulled there once its own annulment is committed, and
// an exit another document made is refused here (the base says through which option to undo it).

#include "documents/busquedadocumento.h"
#include "shell/replicador.h"

#include <QtGlobal>

namespace db {
class Connection;
}

namespace salidas {

// Annuls the entry exit `id` wrote into another company: the company and database recorded with the
// exit (SALI_ENTCIA, SALI_ENTBASE), the entry by its id there (SALI_ENTID) when that entry still carries
// the exit's reference, else the entries there whose reference is the exit's prefix and number and
// whose concept starts with "SL". Nothing when the exit recorded no such entry. When the database
// cannot be reached or refuses, the annulment waits in the queue (REPLICA_ARTICULO_ESTADO, letter "e",
// RPAE_CIA the company's code, RPAE_SERVIDOR the database, ARTI_COD the exit's prefix and number), and
// the result holds the messages to show. `replica` is the connection the copies use; it is left closed.
TReplicador::Resultado anule_entrada_otra_compania(db::Connection &empresa, db::Connection &replica, qint64 id);

}  // namespace salidas

class Tfbuscsalida : public TBusquedaDocumento {
    Q_OBJECT

public:
    explicit Tfbuscsalida(QWidget *parent = nullptr);
    ~Tfbuscsalida() override;

protected:
    void despues_de_anular(qint64 id) override;
};
