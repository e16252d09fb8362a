#pragma once
// Network support for the client's tests: driving the HTTP service as the frame loop does, and
// a tiny HTTP server on 127.0.0.1 (one thread per connection, every request recorded as raw
// bytes, each answered through the test's handler).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/http.hpp"

namespace prueba {

// Polls and waits as the frame loop does until `listo` holds; false if patience runs out.
inline bool esperar(rt::HttpService& http, const std::function<bool()>& listo) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!listo()) {
    if (std::chrono::steady_clock::now() > limite) return false;
    http.wait(20);
    http.poll();
  }
  return true;
}

// What the server does with one request: send these bytes and close, or hold the connection
// open without a byte until the test ends.
struct Accion {
  std::string bytes;
  bool colgar = false;
};

inline std::string respuestaHttp(int estado, const std::string& cuerpo) {
  return "HTTP/1.1 " + std::to_string(estado) + " X\r\nContent-Type: text/xml\r\nContent-Length: " +
         std::to_string(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo;
}

class ServidorLoopback {
 public:
  explicit ServidorLoopback(std::function<Accion(const std::string& peticion)> manejador)
      : manejador_(std::move(manejador)) {
    escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 ||
        ::listen(escucha_, 16) != 0)
      throw std::runtime_error("the loopback server cannot listen");
    socklen_t largo = sizeof dir;
    ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo);
    puerto_ = ntohs(dir.sin_port);
    aceptador_ = std::thread([this] { aceptar(); });
  }

  ~ServidorLoopback() {
    parando_ = true;
    ::shutdown(escucha_, SHUT_RDWR);
    ::close(escucha_);
    aceptador_.join();
    {
      std::lock_guard<std::mutex> l(mutex_);
      for (int fd : abiertas_) ::shutdown(fd, SHUT_RDWR);
    }
    for (auto& t : hilos_) t.join();
  }

  std::string url(const std::string& ruta = "/ws") const {
    return "http://127.0.0.1:" + std::to_string(puerto_) + ruta;
  }

  std::vector<std::string> peticiones() const {
    std::lock_guard<std::mutex> l(mutex_);
    return peticiones_;
  }

 private:
  void aceptar() {
    for (;;) {
      const int fd = ::accept(escucha_, nullptr, nullptr);
      if (fd < 0) return;
      std::lock_guard<std::mutex> l(mutex_);
      if (parando_) {
        ::close(fd);
        return;
      }
      abiertas_.push_back(fd);
      hilos_.emplace_back([this, fd] { atender(fd); });
    }
  }

  static std::optional<std::string> leerPeticion(int fd) {
    std::string datos;
    char buf[4096];
    std::size_t inicioCuerpo = std::string::npos, largo = 0;
    for (;;) {
      if (inicioCuerpo != std::string::npos && datos.size() >= inicioCuerpo + largo) return datos;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return std::nullopt;
      datos.append(buf, static_cast<std::size_t>(n));
      if (inicioCuerpo != std::string::npos) continue;
      const auto fin = datos.find("\r\n\r\n");
      if (fin == std::string::npos) continue;
      inicioCuerpo = fin + 4;
      std::string cabecera = datos.substr(0, fin);
      std::transform(cabecera.begin(), cabecera.end(), cabecera.begin(), ::tolower);
      if (const auto p = cabecera.find("\r\ncontent-length:"); p != std::string::npos)
        largo = std::stoul(cabecera.substr(p + 17));
    }
  }

  void atender(int fd) {
    if (auto peticion = leerPeticion(fd)) {
      const Accion accion = manejador_(*peticion);
      {
        std::lock_guard<std::mutex> l(mutex_);
        peticiones_.push_back(*peticion);
      }
      if (accion.colgar) {
        char c;
        while (::recv(fd, &c, 1, 0) > 0) {
        }
      } else {
        std::size_t enviado = 0;
        while (enviado < accion.bytes.size()) {
          const ssize_t n = ::send(fd, accion.bytes.data() + enviado,
                                   accion.bytes.size() - enviado, MSG_NOSIGNAL);
          if (n <= 0) break;
          enviado += static_cast<std::size_t>(n);
        }
      }
    }
    std::lock_guard<std::mutex> l(mutex_);
    abiertas_.erase(std::remove(abiertas_.begin(), abiertas_.end(), fd), abiertas_.end());
    ::close(fd);
  }

  std::function<Accion(const std::string&)> manejador_;
  int escucha_ = -1;
  int puerto_ = 0;
  std::atomic<bool> parando_{false};
  std::thread aceptador_;
  mutable std::mutex mutex_;
  std::vector<std::string> peticiones_;
  std::vector<int> abiertas_;
  std::vector<std::thread> hilos_;
};

}  // namespace prueba
