% Carlson's integrals: values, the operands' order, types and shapes.
show14([ellint_RF(1,2,3), ellint_RF(3,1,2), ellint_RF(0,1,1), ellint_RF(4,4,4), ellint_RF([1 2],[3 4],1)])
show14([ellint_RD(0,2,1), ellint_RD(2,3,4), ellint_RD(3,2,4), ellint_RD(4,3,2), ellint_RC(0,0.25), ellint_RC(2.25,2), ellint_RC(1,2)])
show14([ellint_RJ(0,1,2,3), ellint_RJ(2,3,4,5), ellint_RJ(1,2,3,0.5), ellint_RJ(1,1,1,1)])
% RD, RJ and RC are not symmetric in all their operands: each reaches GSL in its place.
show14([ellint_RD(0,[1 2],3), ellint_RD(0,1,3), ellint_RD(0,2,3)])
show14([ellint_RJ(1,2,[3 5],5), ellint_RJ(1,2,5,[3 5]), ellint_RC(2,1), ellint_RC(1,2)])
% Types and shapes: always double; the first array shapes the result, arrays pair by count.
r = ellint_RD(int32(2),single([1 2 3]),4); q = ellint_RJ(int64(2),3,single(4),5*ones(2,2));
disp(class(r)); disp(class(q)); disp(mat2str([size(r) size(q) size(ellint_RC(ones(2,3),2*ones(3,2)))]))
disp(class(ellint_RC(single(1),single(2)))); disp(class(ellint_RF(int32(1),int64(2),single(3)))); disp(class(ellint_RJ(single(1),single(2),single(3),single(4))))
% A scalar first operand with equal-count arrays after it, and more than two dims.
disp(mat2str([size(ellint_RF(single(1),[1 2],[3 4])) size(ellint_RF(ones(1,1,5),1,1))]))
fprintf('%d\n', double(isequal(ellint_RF(1,[1 2],[3 4]), ellint_RF([1 1],[1 2],[3 4]))))
fprintf('%d\n', double(isequal(ellint_RF(1,[1 2 3 4],[5;6;7;8]), [ellint_RF(1,1,5) ellint_RF(1,2,6) ellint_RF(1,3,7) ellint_RF(1,4,8)])))
r = ellint_RJ(reshape(1:12,2,3,2),2,(1:12)',3); disp(mat2str(size(r))); fprintf('%d\n', double(r(2,3,2) == ellint_RJ(12,2,12,3)))
disp(mat2str(size(ellint_RC(2,ones(2,1,3))))); disp(mat2str(size(ellint_RD(1,ones(1,6),ones(1,2,3)))))
% Empty wins over every other operand, mismatched ones included.
disp(mat2str([size(ellint_RF([],1,1)) size(ellint_RF(ones(2,3),ones(1,4),zeros(0,3))) size(ellint_RJ(1,[1 2],zeros(1,0),[1 2 3]))]))
disp(mat2str([size(ellint_RC([],[1 2 3])) size(ellint_RC(2,[])) size(ellint_RD(1,2,zeros(0,3))) size(ellint_RJ(ones(2,3),ones(4,1),[],1))]))
disp(class(ellint_RJ(single([]),1,1,1)))
% Four operands: every mix of scalars and arrays of one count; the first array gives the dims.
x = [1 2 3 4]; y = [2 3 4 5]; z = [3 4 5 6]; p = [4 5 6 7];
one = zeros(1,4); for k = 1:4, one(k) = ellint_RJ(x(k),y(k),z(k),p(k)); end
disp(mat2str(double([isequal(ellint_RJ(x,y,z,p), one), isequal(ellint_RJ(x',y,z',p), one'), isequal(ellint_RJ(x,reshape(y,2,2),z',p), one), isequal(ellint_RJ(1,y,z',p), ellint_RJ([1 1 1 1],y,z,p))])))
r = ellint_RJ(1,2,reshape(z,2,2),p'); disp(mat2str([size(r) r(2,2) == ellint_RJ(1,2,6,7)]))
r = ellint_RJ(1,reshape(1:6,3,2),reshape(2:7,2,3),(3:8)'); disp(mat2str([size(r) r(3,2) == ellint_RJ(1,6,7,8)]))
r = ellint_RD(2,[1 2;3 4],1); disp(mat2str([size(r) r(2,1) == ellint_RD(2,3,1)]))
% The inputs stay as they were, also when the result replaces one of them.
x = [1 2 3]; y = x; x = ellint_RC(x, 2); show(y)
fprintf('%d\n', double(isequal(builtin::ellint_RF(1,2,3), ellint_RF(1,2,3))))
% Against references computed to 60 digits by Carlson's duplication in decimal arithmetic
% (checked by RF(x,x,x) = 1/sqrt(x), RC(0,y) = pi/(2 sqrt(y)), RJ(x,y,z,z) = RD(x,y,z)): within
% 8 units in the last place over wide scales; the rows beyond that are shown.
cases = {
    @() ellint_RF(1e-300, 1, 2), 1.3110287771460598
    @() ellint_RF(1e+200, 1e+201, 3e+200), 5.2066873070659717e-101
    @() ellint_RF(0.5, 1, 1e-10), 1.8540605353008111
    @() ellint_RF(0.139232, 0.386262, 1.57392e-05), 3.1925763180596425
    @() ellint_RF(0, 1e-05, 100000), 0.040790914690586544
    @() ellint_RF(2, 2, 2), 0.70710678118654757
    @() ellint_RD(1e+50, 2e+50, 3e+50), 2.9046028102899063e-76
    @() ellint_RD(306585, 413012, 20.1057), 1.8581239179541988e-06
    @() ellint_RD(0.000209084, 2.67849e-06, 0.383674), 50.974158650487198
    @() ellint_RD(5, 5, 1e-05), 189.3159284104328
    @() ellint_RD(1e-20, 1, 1), 2.3561944898923448
    @() ellint_RC(1, 1e-10), 12.206072646115476
    @() ellint_RC(0.0135701, 0.0180933), 7.785188095204906
    @() ellint_RC(1e+100, 1), 1.1582240183026223e-48
    @() ellint_RC(0, 1e+300), 1.5707963267948966e-150
    @() ellint_RC(3, 3), 0.57735026918962573
    @() ellint_RJ(169369, 4.41711e-06, 0.000834763, 4.03174e-06), 115.57699918345781
    @() ellint_RJ(2, 3, 4, 1e-08), 5.7691536856478773
    @() ellint_RJ(2, 3, 4, 1e+08), 1.7517773896423967e-08
    @() ellint_RJ(1e+40, 2e+40, 3e+40, 4e+40), 2.3984809974956777e-61
    @() ellint_RJ(0, 0.001, 1000, 1), 0.39342140483516935
    @() ellint_RJ(1, 2, 1e-10, 4), 0.61618237094743755
};
for k = 1:size(cases, 1)
    v = cases{k, 1}(); ref = cases{k, 2};
    if ~(abs(v - ref) <= 8 * eps(ref)), fprintf('row %d: %.17g, reference %.17g\n', k, v, ref); end
end
disp('accuracy checked')
