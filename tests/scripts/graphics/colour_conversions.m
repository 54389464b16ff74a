% rgb2gray, hex2rgb, rgb2hex, rgb2hsv and hsv2rgb.
format long
disp(rgb2gray(reshape([1 0 0], 1, 1, 3)))
disp(rgb2gray(reshape([1 1 1], 1, 1, 3)) == 1)
disp(rgb2gray([0 0 1]))
disp(rgb2gray([2 2 2; NaN 0 0]))
disp(rgb2gray(uint8(reshape([255 255 255], 1, 1, 3))))
disp(rgb2gray(uint16(reshape([1000 1000 1000], 1, 1, 3))))
disp(rgb2gray(int16(reshape([-100 -100 -100], 1, 1, 3))))
disp(rgb2gray(single(reshape([NaN 1 1], 1, 1, 3))))
disp(size(rgb2gray(rand(2, 3, 3, 2))))
disp(class(rgb2gray(complex(rand(2, 2, 3)))))
disp(rgb2gray(reshape([1i 0 0], 1, 1, 3)))
disp(class(rgb2gray(complex(single(rand(2, 2, 3))))))
% A pixel whose imaginary sum is not finite gives 0 and leaves the other pixels complex.
g = rgb2gray(reshape([1+1i 1i 0 0 Inf*1i 0], 1, 2, 3)); disp(class(g)), disp(g)
try, rgb2gray(single([0 0 1])), catch err, disp(err), end
try, rgb2gray(zeros(0, 3)), catch err, disp(err), end
try, rgb2gray(zeros(2, 2, 4)), catch err, disp(err), end
try, rgb2gray('abc'), catch err, disp(err), end
try, rgb2gray(1, 2), catch err, disp(err), end
disp(hex2rgb("#FF8000"))
disp(hex2rgb('#f80'))
disp(hex2rgb("#F80", "UINT16"))
disp(hex2rgb("#123456", "uint16"))
disp(hex2rgb({'#fff'; "#000"}))
disp(size(hex2rgb(["#fff" "#000"; "#f00" "#0f0"])))
for code = ["FF8000" "#FF800" "#FF80001" "#GG8000" "#1G8000" ""]
  try, hex2rgb(code), catch err, disp(err), end
end
try, hex2rgb(['#fff'; '#000']), catch err, disp(err), end
try, hex2rgb("#fff", "int8"), catch err, disp(err), end
try, hex2rgb("#ggg", "int8"), catch err, disp(err), end
disp(rgb2hex([1 0 0]))
disp(rgb2hex([0.5 0.5 0.5]))
disp(rgb2hex([0.2 0.4 0.6], true))
disp(rgb2hex(uint8([255 128 0]), 1))
disp(rgb2hex(uint8([8 8 8; 9 9 9]), 1))
disp(rgb2hex(uint16([65535 32768 0])))
disp(size(rgb2hex(rand(2, 4, 3))))
disp(size(rgb2hex(zeros(0, 5), 'x')))
try, rgb2hex([1; 0; 0]), catch err, disp(err), end
try, rgb2hex([1.5 0 0]), catch err, disp(err), end
try, rgb2hex(int8([1 0 0])), catch err, disp(err), end
try, rgb2hex([1 0 0], 'yes'), catch err, disp(err), end
disp(rgb2hsv([1 0 1]))
disp(rgb2hsv([0.2 0.4 0.6]))
disp(rgb2hsv([0 1 0; 0.5 0.5 0.5; 1 1 1; 0 0 0]))
disp(rgb2hsv([NaN 0.5 0.5; NaN 0 0; NaN 1 0; NaN NaN NaN]))
disp(rgb2hsv(uint8(reshape([255 0 0], 1, 1, 3))))
disp(hsv2rgb([1 1 1; 0.5 1 1; 0 0 0.7; 0.25 1 0.5; NaN 0 1]))
disp(hsv2rgb(logical([1 0 1])))
x = rgb2hsv(rand(1, 2, 3, 2)); disp(squeeze(x(:, :, :, 2)))
try, rgb2hsv([1.0000001 0 0]), catch err, disp(err), end
try, hsv2rgb('abc'), catch err, disp(err), end
try, rgb2hsv([1i 0 0]), catch err, disp(err), end
try, rgb2hsv(single([0 0 1])), catch err, disp(err), end
try, rgb2hsv(logical(ones(1, 1, 3))), catch err, disp(err), end
try, hsv2rgb(uint8([0 0 1])), catch err, disp(err), end
try, rgb2hsv(zeros(0, 3)), catch err, disp(err), end
try, hsv2rgb(zeros(2, 2, 4)), catch err, disp(err), end
try, rgb2hsv(cat(4, zeros(1, 1, 3), 2 * ones(1, 1, 3))), catch err, disp(err), end
