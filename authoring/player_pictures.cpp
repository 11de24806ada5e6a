/*
 * Gathers the headers of the pictures the disc player would load for the open project, and checks
 * a newly chosen picture against them. playerPictures fills one slot per place: the icon from the
 * project folder, the intro, title and bottom members found in the picture pack, and each album's
 * compiled cover from its folder under the work directory. A place with no picture keeps the value
 * it was constructed with. checkThePlayerHolds builds that set and passes it, with the chosen
 * file's header, to controls::checkThePlayerHolds.
 */
#include "player_pictures.h"

#include <QBuffer>
#include <initializer_list>
#include <new>

#include "cover_order.h"
#include "file_io.h"
#include "form5.h"
#include "pack_file.h"
#include "path_helpers.h"
#include "store_error.h"
#include "system/file_services.h"

namespace {

// The first of intro.<extension> found in `folder`, in any case.
template <typename Extensions>
std::optional<std::string> firstCoverIn(const std::string& folder, const Extensions& extensions) {
  // Extensions are tried in the given order, so a folder holding both intro.gif and intro.jpg
  // gives intro.jpg for albumCoverIn.
  for (const char* extension : extensions)
    if (const auto found = platform::findNoCase(folder, std::string("intro.") + extension)) return found;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> albumCoverIn(const std::string& folder) {
  return firstCoverIn(folder, std::initializer_list<const char*>{"jpg", "jpeg", "gif", "bmp"});
}

std::optional<std::string> compiledCoverIn(const std::string& folder) {
  return firstCoverIn(folder, kCompiledCoverExtensions);
}

controls::DiscPictures playerPictures(const Form5& form) {
  // One slot per album follows the fixed places, and a negative ListCount counts as zero: 3 albums
  // give kFirstDiscCover + 3 slots.
  controls::DiscPictures pictures(controls::kFirstDiscCover + std::size_t(std::max(form.List1.ListCount(), 0)));
  const std::string project = form.sDirectory.toStdString();
  const std::string icon = form.Text1_.toStdString();
  // Only a bare file name is joined to the project folder, so an icon name that carries a path is
  // ignored.
  if (store::isPlainFileName(icon) && store::FileExists(store::setPath(project, icon)))
    pictures[controls::kDiscIcon] = controls::readPictureHeader(QString::fromStdString(store::setPath(project, icon)));

  const std::string pack = store::setPath(project, store::kPicturesPackFileName);
  // Stays empty when the pack is missing or cannot be read.
  store::Bytes packed;
  if (store::FileExists(pack)) {
    try {
      packed = store::readWholeFile(pack);
    } catch (const store::StoreError&) {
      // A pack that cannot be read shows nothing in the player either,
    } catch (const std::bad_alloc&) {
      // nor one too big to be held.
    }
  }
  const std::pair<const QString*, int> members[] = {
      {&form.text4_, controls::kDiscIntro}, {&form.Text_imgTop_, controls::kDiscTitle},
      {&form.Text_ImgBottom, controls::kDiscBottom}};
  store::forEachPackRecord(packed, [&](const store::PackRecordView& record) {
    for (const auto& [member, place] : members) {
      // An empty field names no member, and a member named by two fields fills both places.
      if (member->isEmpty() || record.memberName != member->toStdString()) continue;
      // The header is read from the packed bytes through a read-only in-memory device, without
      // writing a file.
      QByteArray bytes(reinterpret_cast<const char*>(record.memberData.data()), qsizetype(record.memberData.size()));
      QBuffer file(&bytes);
      file.open(QIODevice::ReadOnly);
      pictures[std::size_t(place)] = controls::readPictureHeader(file);
    }
  });

  for (int album = 0; album < form.List1.ListCount(); ++album) {
    const std::string folder = store::setPath(form.workDirectory.toStdString(), form.List1.List(album).toStdString());
    if (const auto cover = compiledCoverIn(folder))
      pictures[controls::kFirstDiscCover + std::size_t(album)] =
          controls::readPictureHeader(QString::fromStdString(store::setPath(folder, *cover)));
  }
  return pictures;
}

void checkThePlayerHolds(const Form5& form, int place, const std::string& file) {
  if (!store::FileExists(file)) throw store::StoreError("File not found");
  // A missing file raises "File not found" before the project's pictures are gathered.
  controls::checkThePlayerHolds(playerPictures(form), place, controls::readPictureHeader(QString::fromStdString(file)));
}
