# A mail server for the tests on loopback: every message it takes is written to the folder as JSON
# (envelope, subject, To and Cc headers, the plain-text body and each attached file in base64).
# Usage: servidor_smtp.py <folder> <port> [password]. Prints "LISTO" when it listens; ends when its input
# closes. With a password, the server asks every client to log in with it (any user name).
import base64
import email
import json
import os
import sys
from email import policy

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


class Guardar:
    def __init__(self, carpeta):
        self.carpeta = carpeta
        self.n = 0

    async def handle_DATA(self, server, session, envelope):
        self.n += 1
        msg = email.message_from_bytes(envelope.content, policy=policy.default)
        cuerpo = None
        adjuntos = []
        for parte in msg.walk():
            if parte.is_multipart():
                continue
            nombre = parte.get_filename()
            if nombre:
                adjuntos.append({"nombre": nombre,
                                 "base64": base64.b64encode(parte.get_payload(decode=True)).decode()})
            elif cuerpo is None and parte.get_content_type() == "text/plain":
                cuerpo = parte.get_content()
        datos = {"de": envelope.mail_from, "para": envelope.rcpt_tos, "asunto": str(msg["subject"]),
                 "to": str(msg["to"]), "cc": str(msg.get("cc", "")), "cuerpo": cuerpo, "adjuntos": adjuntos}
        temporal = os.path.join(self.carpeta, "%d.tmp" % self.n)
        with open(temporal, "w", encoding="utf-8") as f:
            json.dump(datos, f, ensure_ascii=False)
        os.rename(temporal, os.path.join(self.carpeta, "%d.json" % self.n))
        return "250 OK"


def main():
    carpeta, puerto = sys.argv[1], int(sys.argv[2])
    opciones = {}
    if len(sys.argv) > 3:
        clave = sys.argv[3].encode()

        def autentique(server, session, envelope, mechanism, datos):
            # Not handled: the server answers the refusal itself (535).
            return AuthResult(success=getattr(datos, "password", None) == clave, handled=False)

        opciones = {"authenticator": autentique, "auth_required": True, "auth_require_tls": False}
    controlador = Controller(Guardar(carpeta), hostname="127.0.0.1", port=puerto, **opciones)
    controlador.start()
    print("LISTO", flush=True)
    try:
        sys.stdin.read()
    finally:
        controlador.stop()


if __name__ == "__main__":
    main()
