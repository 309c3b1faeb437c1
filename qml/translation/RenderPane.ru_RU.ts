<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>RenderPane</name>
    <message>
      <source>Layers</source>
      <translation>Слои</translation>
    </message>
    <message>
      <source>Layers settings</source>
      <translation>Настройки слоёв</translation>
    </message>
    <message>
      <source>Filters</source>
      <translation>Фильтры</translation>
    </message>
    <message>
      <source>Exposure Sheet</source>
      <translation>Экспозиционный лист</translation>
    </message>
    <message>
      <source>Processing, please wait...</source>
      <translation>Обработка, подождите...</translation>
    </message>
    <message>
      <source>Adjust Contrast</source>
      <translation>Контраст</translation>
    </message>
    <message>
      <source>Remove Noise</source>
      <translation>Шумоподавление</translation>
    </message>
    <message>
      <source>Adjust Saturation</source>
      <translation>Насыщенность</translation>
    </message>
    <message>
      <source>Min: %1, Max: %2</source>
      <translation>Мин.: %1, макс.: %2</translation>
    </message>
    <message>
      <source>Frame</source>
      <translation>Кадр</translation>
    </message>
    <message>
      <source>Drawing</source>
      <translation>Фаза</translation>
    </message>
    <message>
      <source>Video</source>
      <translation>Видео</translation>
    </message>
    <message>
      <source>File name</source>
      <translation>Имя файла</translation>
    </message>
    <message>
      <source>Encode Video</source>
      <translation>Кодировать видео</translation>
    </message>
    <message>
      <source>Encoding...</source>
      <translation>Кодирование...</translation>
    </message>
    <message>
      <source>View Video</source>
      <translation>Смотреть видео</translation>
    </message>
    <message>
      <source>Play the rendered video in the Video scene</source>
      <translation>Воспроизвести готовое видео на вкладке «Видео»</translation>
    </message>
    <message>
      <source>Output</source>
      <translation>Вывод</translation>
    </message>
    <message>
      <source>Format &amp; Quality</source>
      <translation>Формат и качество</translation>
    </message>
    <message>
      <source>WebP settings</source>
      <translation>Настройки WebP</translation>
    </message>
    <message>
      <source>Quality</source>
      <translation>Качество</translation>
    </message>
    <message>
      <source>Low</source>
      <translation>Низкое</translation>
    </message>
    <message>
      <source>Medium</source>
      <translation>Среднее</translation>
    </message>
    <message>
      <source>High</source>
      <translation>Высокое</translation>
    </message>
    <message>
      <source>Maximum</source>
      <translation>Макс.</translation>
    </message>
    <message>
      <source>Video Effects</source>
      <translation>Видеоэффекты</translation>
    </message>
    <message>
      <source>Video effect is enabled</source>
      <translation>Видеоэффект включён</translation>
    </message>
    <message>
      <source>Video effect is disabled</source>
      <translation>Видеоэффект выключен</translation>
    </message>
    <message>
      <source>Size &amp; Options</source>
      <translation>Размер и параметры</translation>
    </message>
    <message>
      <source>video</source>
      <translation>видео</translation>
    </message>
    <message>
      <source>Sequence</source>
      <translation>Секвенция</translation>
    </message>
    <message>
      <source>All Frames</source>
      <translation>Все кадры</translation>
    </message>
    <message>
      <source>In Range</source>
      <translation>В диапазоне</translation>
    </message>
    <message>
      <source>Export frames in range from %1 to %2 (%3)</source>
      <translation>Экспортировать кадры диапазона с %1 по %2 (%3)</translation>
    </message>
    <message>
      <source>Export as PNG</source>
      <translation>Экспорт в PNG</translation>
    </message>
    <message>
      <source>Export as JPEG</source>
      <translation>Экспорт в JPEG</translation>
    </message>
    <message>
      <source>Export as TIFF</source>
      <translation>Экспорт в TIFF</translation>
    </message>
    <message>
      <source>Export as WEBP with 100% quality</source>
      <translation>Экспорт в WEBP со 100% качеством</translation>
    </message>
    <message>
      <source>Export as BMP - device independent bitmap (DIB)</source>
      <translation>Экспорт в BMP — аппаратно-независимый растр (DIB)</translation>
    </message>
    <message>
      <source>sequence</source>
      <translation>секвенции</translation>
    </message>
    <message>
      <source>Information about the current frame</source>
      <translation>Сведения о текущем кадре</translation>
    </message>
    <message>
      <source>Frame Size</source>
      <translation>Размер кадра</translation>
    </message>
    <message>
      <source>Renders frames %1–%2 of %3</source>
      <translation>Будут записаны кадры %1–%2 из %3</translation>
    </message>
    <message>
      <source>Frames outside the range are left out: %1</source>
      <translation>Кадры вне диапазона не войдут: %1</translation>
    </message>
    <message>
      <source>'%1' exists. Replace it?</source>
      <translation>«%1» уже существует. Заменить?</translation>
    </message>
    <message>
      <source>Replace</source>
      <translation>Заменить</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>Отмена</translation>
    </message>
  </context>
</TS>
