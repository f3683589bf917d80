#!/usr/bin/env python3
"""A mail server on 127.0.0.1 for the e-mail tests (python3-aiosmtpd). Prints its port on the first line.
Usage: smtp_fixture.py OUTDIR MODE USER PASSWORD [CERT KEY] [--refuse ADDRESS]...
  MODE starttls  offers STARTTLS with CERT/KEY and takes logins only after it
  MODE plain     offers no TLS at all
Every message received is written to OUTDIR as <recipient>.eml (a second one to the same address gets
".2.eml"). Recipients named with --refuse are answered "550 5.1.1 mailbox unavailable"."""
import asyncio
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

args = sys.argv[1:]
refused = set()
while "--refuse" in args:
    at = args.index("--refuse")
    refused.add(args[at + 1].lower())
    del args[at:at + 2]
OUT, MODE, USER, PASSWORD = args[:4]


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in refused:
            return "550 5.1.1 mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        for rcpt in envelope.rcpt_tos:
            path = os.path.join(OUT, rcpt + ".eml")
            n = 2
            while os.path.exists(path):
                path = os.path.join(OUT, "%s.%d.eml" % (rcpt, n))
                n += 1
            with open(path, "wb") as f:
                f.write(b"X-Envelope-From: " + envelope.mail_from.encode() + b"\r\n")
                f.write(envelope.original_content or envelope.content)
        return "250 Message accepted"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == USER.encode() and \
        auth_data.password == PASSWORD.encode()
    return AuthResult(success=ok)


def factory():
    if MODE == "starttls":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args[4], args[5])
        return SMTP(Handler(), hostname="127.0.0.1", tls_context=context, require_starttls=True,
                    authenticator=authenticator, auth_required=True, auth_require_tls=True)
    return SMTP(Handler(), hostname="127.0.0.1", authenticator=authenticator, auth_required=True,
                auth_require_tls=False)


async def main():
    loop = asyncio.get_running_loop()
    server = await loop.create_server(factory, "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


asyncio.run(main())
