% image and imagesc: forms, the axes set-up, colour limits, refusals that leave nothing behind.
C = [1 2 3; 4 5 6];
figure; im = image(C); disp(class(im)), disp(get(gca, 'XLim')), disp(get(gca, 'YLim')), disp(get(gca, 'YDir'))
plot(1:3); hold on; im = image('CData', C); disp(numel(get(gca, 'Children'))), disp(get(gca, 'YDir')), hold off
cla; im = image([]); disp(size(im)), disp(numel(get(gca, 'Children')))
im = image(uint8(C)); disp(get(im{1}, 'CDataMapping'))
im = imagesc(C, [0 10]); disp(get(gca, 'CLim')), disp(get(im{1}, 'CDataMapping'))
try, image(1:3, 1:2), catch err, disp(err), end
try, image(1:3, 1:2, C, 5), catch err, disp(err), end
try, image(true(3)), catch err, disp(err), end
try, image(zeros(2,2,4)), catch err, disp(err), end
try, imagesc(true(3)), catch err, disp(err), end
try, imagesc(C, [2 1]), catch err, disp(err), end
try, imagesc(C, [0 NaN]), catch err, disp(err), end
try, imagesc(C, [1 2 3]), catch err, disp(err), end
try, imagesc(C, 'CDataMapping', 'direct', [1 2 3]), catch err, disp(err), end
try, imagesc(C, [0 1], 'CDataMapping', 'direct'), catch err, disp(err), end
im = imagesc(C, 'CDataMapping', 'direct', [0 1]); disp(get(im{1}, 'CDataMapping')), disp(get(gca, 'CLim'))
cla; plot(1:3); n = numel(get(gca, 'Children'));
try, image([1 NaN], [1 2], C), catch err, disp(err), end
fprintf('%d\n', double(numel(get(gca, 'Children')) == n))
try, image('CData', C, 'XData'), catch err, disp(err), end
try, image(C, 'Foo', 1), catch err, disp(err), end
im = image('cdata', C); disp(size(im))
im = image('XData', [1 2]); disp(size(get(im{1}, 'CData')))
im = image(1:3, [1 2], C); disp(get(im{1}, 'XData'))
im = imagesc(gca); disp(size(im))
try, [a, b] = image(C), catch err, disp(err), end
im = imagesc('CData', C, [0 1]); disp(get(gca, 'CLim'))
imagesc(C, [0 Inf]); disp(get(gca, 'CLim'))
im = image(C); set(gca, 'NextPlot', 'add'); xl = get(gca, 'XLim'); im = image(zeros(5, 7)); fprintf('%d\n', double(isequal(get(gca, 'XLim'), xl))), set(gca, 'NextPlot', 'replace')
im = image(ones(2, 2, 3)); disp(size(get(im{1}, 'CData')))
im = builtin::imagesc(C); disp(get(im{1}, 'CDataMapping'))
