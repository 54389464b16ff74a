% 16-bit stereo: the stored integers over 32768, the rate, and the integers themselves natively.
[y, Fs] = audioread('s16.wav');
disp(y * 32768)
disp(Fs)
n = audioread('s16.wav', 'native')
u = audioread('u8.wav', 'nat')
disp(audioread('u8.wav', 'DOUBLE') * 128)
% Frame ranges.
disp(audioread('s16.wav', [2 5]) * 32768)
disp(audioread('s16.wav', [6 6]) * 32768)
disp(audioread('s16.wav', [Inf Inf]) * 32768)
disp(double(isequal(audioread('s16.wav', [1 Inf]), y)))
% A stream without samples.
e = audioread('empty.wav');
disp(class(e)), disp(size(e))
% Refusals.
calls = {
    @() audioread('s16.wav', [5 2])
    @() audioread('s16.wav', [1 7])
    @() audioread('s16.wav', [7 Inf])
    @() audioread('s16.wav', [0 4])
    @() audioread('s16.wav', [1.5 4])
    @() audioread('s16.wav', [1; 4])
    @() audioread('s16.wav', int32([1 4]))
    @() audioread('s16.wav', [1 2 3])
    @() audioread('s16.wav', [])
    @() audioread('s16.wav', [NaN 2])
    @() audioread('s16.wav', 'x')
    @() audioread('s16.wav', '')
    @() audioread('s16.wav', 'native', 5)
    @() audioread('missing.wav')
    @() audioread(5)
    @() audioread('notes.txt')
};
for k = 1:numel(calls)
    try
        calls{k}();
        disp('no error');
    catch err
        disp(err);
    end
end
try, [a, b, c] = audioread('s16.wav'), catch err, disp(err), end
% Samples over many decoded buffers land in their rows and columns; 24-bit samples over 2^23.
k = (0:1999)';
a = mod(7 * k, 65536) - 32768;
y = audioread('ramp.wav');
disp(double(isequal(y * 32768, [a, -a - 1])))
disp(double(isequal(audioread('ramp.wav', [299 1701]), y(299:1701, :))))
disp(audioread('s24.wav')' * 2^23)
% A header that tells more frames than the file holds: the frames it holds.
s = audioread('short_data.wav');
disp(size(s)), disp(double(isequal(s, y(1:100, :))))
